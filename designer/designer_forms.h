// Registers the frame designer's windows with the program's window registry.
#pragma once

class Forms;

// The handling window, owned by the design parameters screen, and the frame data report, owned by the main window.
void RegisterDesignerForms(Forms& forms);
