// Registers the rider measurement windows with the program's window registry.
#pragma once

class Forms;

// "frmVmBodyMeasurements" (the measurement window) and "frmCustomerData" (the rider contact window).
void RegisterMeasurementForms(Forms& forms);
