// Registers the frame designer's windows with the program's window registry.
#pragma once

class Forms;

// The handling window, owned by the design parameters screen.
void RegisterDesignerForms(Forms& forms);
