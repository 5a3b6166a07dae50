#pragma once
// The screens the desktop's buttons open, one function per screen class; null while a
// screen is not part of the program.
struct TFormClass;

namespace DesktopTarget {
const TFormClass *YoukeZixunAdd();
const TFormClass *BaomingAdd();
const TFormClass *TousuAdd();
const TFormClass *XianluList();
const TFormClass *TuanduiList();
const TFormClass *DanWeiKeHuList();
const TFormClass *GerenKeHuList();
const TFormClass *LvXingSheList();
const TFormClass *JiaMengList();
const TFormClass *YuangongList();
const TFormClass *HuoCheList();
const TFormClass *QiCheList();
const TFormClass *LunChuanList();
const TFormClass *FeijiList();
const TFormClass *JingdianList();
const TFormClass *JiudianList();
const TFormClass *CanyinList();
const TFormClass *GuowuList();
const TFormClass *DingpiaoList();
const TFormClass *QianzhengList();
const TFormClass *DaoyouList();
const TFormClass *CheduiList();
} // namespace DesktopTarget
