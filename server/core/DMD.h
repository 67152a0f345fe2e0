#pragma once

#include "server/core/ServerModule.h"

// Data module of the company settings row, users, permissions, usage log, report templates and slip settings.
// Its providers are added as their registers are built.
class TDM : public ServerModule {};
