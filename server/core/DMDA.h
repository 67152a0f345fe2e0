#pragma once

#include "server/core/ServerModule.h"

// Data module of the rental and sale administration, relationship centre, reservations and broker duty.
// Its providers are added as their registers are built.
class TDMA : public ServerModule {};
