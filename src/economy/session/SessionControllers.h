#pragma once

// The session-wide controllers of the economy that the session controller creates on the
// session entity.
#include "economy/cards/ChestMechanicController.h"
#include "economy/cards/MysticStoreOffersController.h"
#include "economy/contracts/ContractsController.h"
#include "economy/research/ResearchController.h"
#include "economy/skipping/PartialSkippingController.h"
#include "economy/store/InAppStore.h"
#include "economy/store/MasterOfCoins.h"
