#pragma once
// The business objects of every kind: entity records, criteria records and query sets.
#include "bizobjs/Baoming.h"
#include "bizobjs/Contacts.h"
#include "bizobjs/Customers.h"
#include "bizobjs/Directories.h"
#include "bizobjs/Kinds.h"
#include "bizobjs/Partners.h"
#include "bizobjs/Timetables.h"
#include "bizobjs/TuanDui.h"
#include "bizobjs/XianLu.h"
#include "bizobjs/Yuangong.h"
