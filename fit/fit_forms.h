// Registers the fit windows with the program's window registry.
#pragma once

class Forms;

// "frmVelmora" (the fit preferences) and "frmVelmoraDataOut" (the size data report).
void RegisterFitForms(Forms& forms);
