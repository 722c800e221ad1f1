// Registers the bike setup windows with the program's window registry.
#pragma once

class Forms;

// The bike setup window, owned by the size data report, and its seat tube angle calculator, owned by it.
void RegisterBikeSetupForms(Forms& forms);
