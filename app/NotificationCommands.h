#pragma once

class Driver;

// The driver's commands for the application's place on the desktop and its reminders:
//
//   {"cmd":"pause"}          the game goes to the background, as when its window is minimised
//   {"cmd":"resume"}         it comes back to the front
//   {"cmd":"notifications"}  what the notification service holds: {"scheduled":[{"id","title",
//                            "body","moment":"YYYY-MM-DD HH:MM:SS","repeat":"daily"|"none"}],
//                            "background":bool}
class NotificationCommands {
public:
    static void Register(Driver& driver);
};
