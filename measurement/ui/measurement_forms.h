// Registers the rider measurement windows with the program's window registry.
#pragma once

class Forms;

// The measurement window and the rider contact window.
void RegisterMeasurementForms(Forms& forms);
