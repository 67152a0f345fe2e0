#pragma once

#include <QString>

class QApplication;
class QWidget;

// The one QApplication of a test program with windows. Linking this makes it before the first test
// runs, so nothing makes a plain one first; it is never destroyed (its end would run after the SQL
// module's own statics are gone).
QApplication &aplicacaoJanelas();

// TAVREL_CAPTURAS names a folder: the window, as the user sees it, goes there as <nome>.png (run
// under Xvfb). Nothing happens without it.
void capturaSalvar(QWidget &janela, const QString &nome);
