// Registers the frame designer's windows with the program's window registry.
#pragma once

class Forms;

// The design parameters screen, the frame data report and the hardware maintenance, owned by the main window; the
// hardware selection and the handling window, owned by the design parameters screen.
void RegisterDesignerForms(Forms& forms);
