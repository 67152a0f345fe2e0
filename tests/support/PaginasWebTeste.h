#pragma once

// Web pages (the property form's) need the shared GL context set before the application exists,
// and their engine's sandbox off when the tests run as root. Call it before making the QApplication.
void paginasWebPreparar();
