#pragma once

#include <cstdint>
#include <optional>

#include "config/MapSpots.h"
#include "engine/time/DateTime.h"

// The flower harvest's clock and yield. "OutputTime" holds the moment from which the harvest may
// be collected: now when an OutputTime level is passed, now plus the cool-down when a harvest
// starts. It is never removed; while it is absent there is no harvest at all.
class MapHarvest {
public:
    static bool IsOpen();
    // Open and due (MapsMgr::JudgeHarvest).
    static bool IsReady();
    // The saved moment; none while the harvest has never been opened or the value is unreadable.
    static std::optional<engine::DateTime> ReadyAt();

    // A passed OutputTime level: the harvest is ready at once.
    static void OpenNow();
    // A harvest starts: the next one is due Configurer::nOutputCoolingTime minutes from now.
    static void StartCooldown();
    // Configurer::nOutputCoolingTime in whole seconds.
    static int64_t CoolDownSeconds();
    // Whole seconds until the harvest is due, never negative; 0 while there is no harvest.
    static int SecondsLeft();

    // Gold of one harvest collected on the shown map `shown`: the full output of every map below
    // and above it (up to the highest reached), plus the price of each grown bed of the shown
    // map as the view groups them (MapSpots::RegisteredBeds).
    static int Yield(const MapSpots& shown, int next);
    static int Yield(const MapSpots& shown);
    // The grown beds of the shown map alone.
    static int ShownMapYield(const MapSpots& shown, int next);
};
