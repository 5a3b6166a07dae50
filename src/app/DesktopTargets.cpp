#include "app/DesktopTargets.h"
#include "ui/BasicUnit.h"

namespace DesktopTarget {
const TFormClass *YoukeZixunAdd() { return nullptr; }
const TFormClass *BaomingAdd() { return nullptr; }
const TFormClass *TousuAdd() { return nullptr; }
const TFormClass *XianluList() { return nullptr; }
const TFormClass *TuanduiList() { return nullptr; }
const TFormClass *DanWeiKeHuList() { return nullptr; }
const TFormClass *GerenKeHuList() { return nullptr; }
const TFormClass *LvXingSheList() { return nullptr; }
const TFormClass *JiaMengList() { return nullptr; }
const TFormClass *YuangongList() { return nullptr; }
const TFormClass *HuoCheList() { return nullptr; }
const TFormClass *QiCheList() { return nullptr; }
const TFormClass *LunChuanList() { return nullptr; }
const TFormClass *FeijiList() { return nullptr; }
const TFormClass *JingdianList() { return nullptr; }
const TFormClass *JiudianList() { return nullptr; }
const TFormClass *CanyinList() { return nullptr; }
const TFormClass *GuowuList() { return nullptr; }
const TFormClass *DingpiaoList() { return nullptr; }
const TFormClass *QianzhengList() { return nullptr; }
const TFormClass *DaoyouList() { return nullptr; }
const TFormClass *CheduiList() { return nullptr; }
} // namespace DesktopTarget
