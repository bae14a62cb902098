#pragma once
// The windows that the main window opens live in subsystems built on top of this one (the drills,
// the users' windows, the speed test). The program wires them in at start-up; an empty route
// opens nothing.
#include <functional>

class Form;

struct MainWindowRoutes {
    // The English button: the junior key drill, modeless, owned by the main window.
    std::function<void(Form& owner)> ShowKeyDrill;
    // The test button: the speed test, modeless, owned by the main window.
    std::function<void(Form& owner)> ShowSpeedTest;
    // The records button: the personal records window, modal; its result (4 asks for a new
    // placement test).
    std::function<int(Form& owner)> ShowPersonalRecords;
    // The login road: the login dialog, then the new user's settings and the placement offer.
    std::function<void(Form& mainWindow)> LoginUser;
    // The placement-test offer on its own, as after the records window asked for it.
    std::function<void(Form& mainWindow)> OfferPlacementTest;
};

MainWindowRoutes& Routes();
