#pragma once
// The login road of the main window: at start-up and at each log-out it writes the sound
// settings of the user being left, shows the login dialog, reads the (new) user's sound and test
// settings, shows the name on the main window and, while the user's placement-test flag is set,
// offers the placement test through the main window's route for it.
class Form;

void LoginUser(Form& mainWindow);
