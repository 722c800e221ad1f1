// Registers the fit windows with the program's window registry.
#pragma once

class Forms;

// The fit preferences and the size data report.
void RegisterFitForms(Forms& forms);
