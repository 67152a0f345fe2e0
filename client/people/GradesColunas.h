#pragma once

class QWidget;

// Every grid under the widget sizes its columns to what they hold, the last one taking the room
// left: the people forms' grids hold a few rows each (accounts, partners, history).
void GradesColunasAjustar(QWidget &raiz);
