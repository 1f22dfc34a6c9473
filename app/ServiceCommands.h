#pragma once

class Driver;

// The driver's commands for the sandbox services:
//
//   {"cmd":"store","next":"success"|"fail"|"cancel"|"ask","hold":"grant"|"confirm"|"none",
//    "open":true|false}
//     "next" decides the next purchase without the payment sheet ("ask" brings the sheet back);
//     "hold" stops the next completed purchase before its goods are granted, or after they are
//     saved and before the shop is told (it stays open at the shop: a test then kills the
//     process there); "open" opens the store dialog as its buttons do (true) or as a shortage
//     of gold does (false). Answers the shop's state and this process's id.
//   {"cmd":"ads","rewarded":"succ"|"close"|"fail"|"noready","interstitial":true|false,
//    "request":"<reward place>","interstitialRequest":true}
//     "rewarded" decides what the next rewarded video does ("noready": none fills until another
//     choice); "interstitial" whether interstitials fill (true: the next one plays and closes by
//     itself); "request" asks for a rewarded video as the game does (Global::ShowRewardedVideo),
//     "interstitialRequest" for an interstitial under the game's pacing. Answers what is loaded
//     and the rewarded results heard since the last call.
//   {"cmd":"crash","afterCommits":N}
//     the game kills itself with SIGKILL right after the N-th commit of the save from now (a
//     set outside a transaction or a whole transaction each count one).
class ServiceCommands {
public:
    static void Register(Driver& driver);
};
