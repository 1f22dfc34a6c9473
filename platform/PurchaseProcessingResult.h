#pragma once

// A listener's answer to a reported purchase: Complete finishes it at once; Pending keeps it
// open (and reported again at every start) until ConfirmPendingPurchase.
enum class PurchaseProcessingResult { Complete, Pending };
