/*
 * Gives each desktop button's Target a function with the signature that TDesktopButtonDef::Target
 * expects. Each one returns the form class of one screen through FormClassOf. It is only resolved
 * when ButtonClick calls the target, and ShowMdiChild opens whatever it returns.
 */
#include "app/DesktopTargets.h"
#include "screens/BaomingScreens.h"
#include "screens/ContactScreens.h"
#include "screens/CustomerScreens.h"
#include "screens/DirectoryScreens.h"
#include "screens/PartnerScreens.h"
#include "screens/TuanduiScreens.h"
#include "screens/XianluScreens.h"
#include "screens/YuangongScreens.h"

namespace DesktopTarget {
// The targets from here through YuangongList belong to the front-desk buttons 101–110.
const TFormClass *YoukeZixunAdd() { return FormClassOf<TYoukeZixunAddFrm>(); }
const TFormClass *BaomingAdd() { return FormClassOf<TBaomingAddFrm>(); }
const TFormClass *TousuAdd() { return FormClassOf<TTousuAddFrm>(); }
const TFormClass *XianluList() { return FormClassOf<TXianluListFrm>(); }
const TFormClass *TuanduiList() { return FormClassOf<TTuanduiListFrm>(); }
const TFormClass *DanWeiKeHuList() { return FormClassOf<TDanWeiKeHuListFrm>(); }
const TFormClass *GerenKeHuList() { return FormClassOf<TGerenKeHuListFrm>(); }
const TFormClass *LvXingSheList() { return FormClassOf<TLvXingSheListFrm>(); }
const TFormClass *JiaMengList() { return FormClassOf<TJiaMengListFrm>(); }
const TFormClass *YuangongList() { return FormClassOf<TYuangongListFrm>(); }
// The targets from here on belong to the industry-page buttons 301–312.
const TFormClass *HuoCheList() { return FormClassOf<THuoCheListFrm>(); }
const TFormClass *QiCheList() { return FormClassOf<TQiCheListFrm>(); }
const TFormClass *LunChuanList() { return FormClassOf<TLunChuanListFrm>(); }
const TFormClass *FeijiList() { return FormClassOf<TFeijiListFrm>(); }
const TFormClass *JingdianList() { return FormClassOf<TJingdianListFrm>(); }
const TFormClass *JiudianList() { return FormClassOf<TJiudianListFrm>(); }
const TFormClass *CanyinList() { return FormClassOf<TCanyinListFrm>(); }
const TFormClass *GuowuList() { return FormClassOf<TGuowuListFrm>(); }
const TFormClass *DingpiaoList() { return FormClassOf<TDingpiaoListFrm>(); }
const TFormClass *QianzhengList() { return FormClassOf<TQianzhengListFrm>(); }
const TFormClass *DaoyouList() { return FormClassOf<TDaoyouListFrm>(); }
const TFormClass *CheduiList() { return FormClassOf<TCheduiListFrm>(); }
} // namespace DesktopTarget
