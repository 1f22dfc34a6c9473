/*
 * Maps each start-up failure reason to the spelling of its enumerator; a value outside the
 * enumeration falls past the switch and reads as PurchasingUnavailable.
 */
#include "platform/InitializationFailureReason.h"

std::string_view InitializationFailureReasonName(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable:
            return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown:
            return "AppNotKnown";
    }
    return "PurchasingUnavailable";
}
