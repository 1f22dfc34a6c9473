#pragma once

#include <string_view>

// Why the purchase service could not start.
enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

std::string_view InitializationFailureReasonName(InitializationFailureReason reason);
