-- Travel agency management system: database schema for an SQLite file.
--
-- Run as one script into a new file:  sqlite3 agency.db < schema-sqlite.sql
--
-- This is version 1 of the schema. Each later version is a step in src/data/Migrations.cpp;
-- qnlxgl-db create runs this script and then every step, and stamps the database with its
-- version (table dbversion), as the program brings an older database forward when it
-- connects. So this file never changes: a change of the schema is a new step.
--
-- The PostgreSQL schema (schema-postgresql.sql) defines the same tables and columns.
--
-- Conventions the data layer relies on:
--   * date-times are stored as text 'yyyy-mm-dd hh:nn:ss'; a time of day is a
--     date-time on 1899-12-30 (for example '1899-12-30 08:30:00');
--   * truths are integers 0 and 1;
--   * business rows get their Id from the application (largest Id plus 1), so Id
--     is a plain key and a duplicate Id is refused;
--   * column names keep the spelling the application's statements use; SQLite
--     matches them without regard to case (DenJi = Denji, YingJiaoKuan = YingjiaoKuan).
--   * Month() and Day() used by the birthday searches are registered by the
--     application on each connection.

------------------------------------------------------------------------------
-- Operators, company record, settings
------------------------------------------------------------------------------

-- Login accounts. Rights holds items ",code," (for example ",2,,4,,33,").
-- The operator "sa" holds every right whatever its rights string says.
-- Login ids compare without regard to case ("SA" is "sa") and are unique that way.
CREATE TABLE operator (
  LoginId   TEXT NOT NULL COLLATE NOCASE PRIMARY KEY,
  Password  TEXT,
  Name      TEXT,
  Contact   TEXT,
  Note      TEXT,
  Rights    TEXT
);

-- The agency's own record (one row; a new one is saved with Id 0).
CREATE TABLE Company (
  Id          INTEGER NOT NULL PRIMARY KEY,
  CompanyName TEXT,
  Manager     TEXT,
  Tel         TEXT,
  Fax         TEXT,
  Address     TEXT,
  Zip         TEXT,
  Profile     TEXT,
  Updated     INTEGER
);

-- Settings shared by all stations, one row per numbered key
-- (key 1: offer the daily tip at start).
CREATE TABLE keyvalue (
  KeyId   INTEGER NOT NULL PRIMARY KEY,
  Vint    INTEGER,
  Vstr    TEXT,
  Vfloat  REAL,
  Vbool   INTEGER
);

-- Stored grid column layouts: F02 is the screen's layout key, F06 the layout text.
CREATE TABLE syscols (
  F02  INTEGER NOT NULL PRIMARY KEY,
  F06  TEXT
);

-- Report templates, grouped by report group number.
CREATE TABLE report (
  Id       INTEGER NOT NULL PRIMARY KEY,
  GrpId    INTEGER,
  Title    TEXT,
  Fr3File  BLOB
);
CREATE INDEX report_grpid ON report (GrpId);

-- Automatic backup plan (one row): TypeId 0 none, 1 every exit, 2 Mondays,
-- 3 first day of the month; BackDir the backup folder.
CREATE TABLE backup (
  TypeId   INTEGER,
  BackDir  TEXT
);

-- Entries of the Tools menu; Id is assigned by the database.
CREATE TABLE link (
  Id            INTEGER PRIMARY KEY AUTOINCREMENT,
  GroupId       INTEGER,
  Title         TEXT,
  lpFile        TEXT,
  lpParameters  TEXT,
  Note          TEXT
);

------------------------------------------------------------------------------
-- Routes, tour groups, sign-ups
------------------------------------------------------------------------------

-- Routes (prices are whole numbers).
CREATE TABLE xianlu (
  Id           INTEGER NOT NULL PRIMARY KEY,
  Quyv         TEXT,
  ShiFaDi      TEXT,
  MuDiDi       TEXT,
  MingCheng    TEXT,
  JiaoTong     TEXT,
  TianShu      INTEGER,
  ShiShu       TEXT,
  DenJi        TEXT,
  LieXin       TEXT,
  ChengRenJia  INTEGER,
  ErTongJia    INTEGER,
  RiCheng      TEXT,
  ShuoMing     TEXT
);

-- Tour groups; the route is kept by name and region, not by Id.
CREATE TABLE tuandui (
  Id               INTEGER NOT NULL PRIMARY KEY,
  XianluMingCheng  TEXT,
  XianluQvyv       TEXT,
  TuanDuiBianHao   TEXT,
  TuanDuiDenJi     TEXT,
  ShiShuBiaoZhun   TEXT,
  ChuTuanShiJian   DATETIME,
  HuiTuanShiJian   DATETIME,
  DaoYouRenShu     INTEGER,
  DaoYouDenJi      TEXT,
  ZhuiDaRenShu     INTEGER,
  YeWuYuan         TEXT,
  TuanDuiShuoMing  TEXT
);

-- Sign-ups; TuanduiId is the Id of the tour group (joined on every read).
CREATE TABLE baoming (
  Id             INTEGER NOT NULL PRIMARY KEY,
  TuanduiId      INTEGER,
  BaomingRiqi    DATETIME,
  YoukeXinming   TEXT,
  LianxiFangsi   TEXT,
  YoukeXinbei    TEXT,
  ZhenJian       TEXT,
  ZhenjianHao    TEXT,
  YoukeLiexin    TEXT,
  ChushengRiqi   DATETIME,
  GongzuoDanwei  TEXT,
  ZhuZhi         TEXT,
  YewuYuan       TEXT,
  YoukeLaiyuan   TEXT,
  YingjiaoKuan   REAL,
  YifuKuan       REAL,
  BeiZhu         TEXT
);
CREATE INDEX baoming_tuanduiid ON baoming (TuanduiId);

------------------------------------------------------------------------------
-- Customers, partners, consultations, complaints, employees
------------------------------------------------------------------------------

-- Individual customers.
CREATE TABLE gerenkehu (
  Id         INTEGER NOT NULL PRIMARY KEY,
  XinMing    TEXT,
  ChenShi    TEXT,
  DiZhi      TEXT,
  XinBei     TEXT,
  ZhenJian   TEXT,
  DanWei     TEXT,
  ShengRi    DATETIME,
  DianHua    TEXT,
  ShouJi     TEXT,
  XueLi      TEXT,
  LaiYuan    TEXT,
  AiHao      TEXT,
  ZhiYe      TEXT,
  YueShouLu  TEXT,
  BeiZhu     TEXT
);

-- Corporate customers.
CREATE TABLE danweikehu (
  Id             INTEGER NOT NULL PRIMARY KEY,
  MingCheng      TEXT,
  ChenShi        TEXT,
  DiZhi          TEXT,
  LianXiRen      TEXT,
  LianXiFangShi  TEXT,
  QiYeGuiMo      TEXT,
  ChuanZhen      TEXT,
  KaiHuHang      TEXT,
  ZhangHao       TEXT,
  Email          TEXT,
  HangYe         TEXT,
  BeiZhu         TEXT
);

-- Partner travel agencies.
CREATE TABLE lvxingshe (
  Id             INTEGER NOT NULL PRIMARY KEY,
  MingChen       TEXT,
  ChenShi        TEXT,
  DiZhi          TEXT,
  FuZheRen       TEXT,
  LianXiFangShi  TEXT,
  ChuanZhen      TEXT,
  KaiHuHang      TEXT,
  ZhangHao       TEXT,
  Email          TEXT,
  BeiZhu         TEXT
);

-- Franchisees.
CREATE TABLE jiameng (
  Id             INTEGER NOT NULL PRIMARY KEY,
  MingChen       TEXT,
  ChenShi        TEXT,
  DiZhi          TEXT,
  FuZheRen       TEXT,
  LianXiRen      TEXT,
  LianXiFangShi  TEXT,
  ChuanZhen      TEXT,
  Email          TEXT,
  BeiZhu         TEXT
);

-- Visitor consultations.
CREATE TABLE youkezixun (
  Id       INTEGER NOT NULL PRIMARY KEY,
  RiQi     DATETIME,
  ChenHu   TEXT,
  LianXi   TEXT,
  ZiXun    TEXT,
  YiXiang  TEXT,
  BeiZhu   TEXT
);

-- Complaints; the route concerned is kept as text.
CREATE TABLE tousu (
  Id       INTEGER NOT NULL PRIMARY KEY,
  XinMing  TEXT,
  RiQi     DATETIME,
  XianLu   TEXT,
  LeiRong  TEXT,
  BeiZhu   TEXT
);

-- Employees.
CREATE TABLE yuangong (
  Id           INTEGER NOT NULL PRIMARY KEY,
  GongHao      TEXT,
  XinMing      TEXT,
  XinBei       TEXT,
  XueLi        TEXT,
  ShengRi      DATETIME,
  JiGuan       TEXT,
  ZhiWu        TEXT,
  ZhenJian     TEXT,
  ZhenJianHao  TEXT,
  DianHua      TEXT,
  DiZhi        TEXT,
  BeiZhu       TEXT
);

------------------------------------------------------------------------------
-- Timetables (times of day are date-times on 1899-12-30)
------------------------------------------------------------------------------

-- Trains.
CREATE TABLE huoche (
  Id            INTEGER NOT NULL PRIMARY KEY,
  CheChi        TEXT,
  ShiFaZhan     TEXT,
  DiDaZhan      TEXT,
  JuLi          TEXT,
  GuoYeShu      INTEGER,
  ShiFaShiJian  DATETIME,
  DiDaShiJian   DATETIME,
  KongTiao      TEXT,
  ShuoMing      TEXT
);

-- Coaches.
CREATE TABLE qiche (
  Id            INTEGER NOT NULL PRIMARY KEY,
  ShiFaZhan     TEXT,
  DiDaZhan      TEXT,
  JuLi          TEXT,
  ShiFaShiJian  DATETIME,
  DiDaShiJian   DATETIME,
  KongTiao      TEXT,
  ShuoMing      TEXT
);

-- Ships; Denji is the cabin class.
CREATE TABLE lunchuan (
  Id            INTEGER NOT NULL PRIMARY KEY,
  ChuanChi      TEXT,
  ShiFaZhan     TEXT,
  DiDaZhan      TEXT,
  ShiFaShiJian  DATETIME,
  DiDaShiJian   DATETIME,
  Denji         TEXT,
  ShuoMing      TEXT
);

-- Flights.
CREATE TABLE feiji (
  Id              INTEGER NOT NULL PRIMARY KEY,
  HangBanHao      TEXT,
  ShiFaZhan       TEXT,
  DiDaZhan        TEXT,
  ShiFaShiJian    DATETIME,
  DiDaShiJian     DATETIME,
  JiXing          TEXT,
  HangKongGongSi  TEXT,
  BanQi           TEXT,
  ShuoMing        TEXT
);

------------------------------------------------------------------------------
-- Service directories
------------------------------------------------------------------------------

-- Attractions.
CREATE TABLE jingdian (
  Id                INTEGER NOT NULL PRIMARY KEY,
  JingDianMingChen  TEXT,
  ChengShi          TEXT,
  LianXiRen         TEXT,
  LianXiDianHua     TEXT,
  ShuoMing          TEXT
);

-- Hotels; DenJi is the star rating.
CREATE TABLE jiudian (
  Id               INTEGER NOT NULL PRIMARY KEY,
  JiuDianMingChen  TEXT,
  ChengShi         TEXT,
  LianXiRen        TEXT,
  LianXiDianHua    TEXT,
  DenJi            TEXT,
  DiZhi            TEXT,
  ShuoMing         TEXT
);

-- Restaurants.
CREATE TABLE canyin (
  Id         INTEGER NOT NULL PRIMARY KEY,
  MingChen   TEXT,
  ChengShi   TEXT,
  DiZhi      TEXT,
  LianXiRen  TEXT,
  DianHua    TEXT,
  ShuoMing   TEXT
);

-- Shopping places.
CREATE TABLE guowu (
  Id         INTEGER NOT NULL PRIMARY KEY,
  MingChen   TEXT,
  ChengShi   TEXT,
  DiZhi      TEXT,
  LianXiRen  TEXT,
  DianHua    TEXT,
  ShuoMing   TEXT
);

-- Ticket agents.
CREATE TABLE dingpiao (
  Id         INTEGER NOT NULL PRIMARY KEY,
  MingChen   TEXT,
  ChengShi   TEXT,
  DiZhi      TEXT,
  LianXiRen  TEXT,
  DianHua    TEXT,
  Email      TEXT,
  ChuanZhen  TEXT,
  ShuoMing   TEXT
);

-- Visa agencies.
CREATE TABLE qianzheng (
  Id         INTEGER NOT NULL PRIMARY KEY,
  MingChen   TEXT,
  ChengShi   TEXT,
  DiZhi      TEXT,
  LianXiRen  TEXT,
  DianHua    TEXT,
  Email      TEXT,
  ChuanZhen  TEXT,
  ShuoMing   TEXT
);

-- Guide companies.
CREATE TABLE daoyou (
  Id         INTEGER NOT NULL PRIMARY KEY,
  MingChen   TEXT,
  ChengShi   TEXT,
  DiZhi      TEXT,
  LianXiRen  TEXT,
  DianHua    TEXT,
  Email      TEXT,
  ChuanZhen  TEXT,
  ShuoMing   TEXT
);

-- Coach fleets.
CREATE TABLE chedui (
  Id         INTEGER NOT NULL PRIMARY KEY,
  MingChen   TEXT,
  ChengShi   TEXT,
  DiZhi      TEXT,
  LianXiRen  TEXT,
  DianHua    TEXT,
  Email      TEXT,
  ChuanZhen  TEXT,
  ShuoMing   TEXT
);

------------------------------------------------------------------------------
-- Rows a new database ships with
------------------------------------------------------------------------------

-- The super-user, with an empty password.
insert into operator(LoginId,Password,Name,Contact,Note,Rights) values('sa','','','','','');

-- No automatic backup, no folder chosen yet.
insert into backup(TypeId,BackDir) values(0,'');
