#pragma once
// The project services in one include: operators and rights, the company record, the
// shared settings and the machine's configuration.
#include "services/Company.h"
#include "services/Configer.h"
#include "services/KeyValue.h"
#include "services/Operator.h"
#include "services/Rights.h"
