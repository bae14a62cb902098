#pragma once
// The placement-test offer as the main window runs it: the offer dialog and, on Yes, the
// placement-test window owned by the main window, started in the chosen language.
class Form;

void OfferPlacementTest(Form& mainWindow);
