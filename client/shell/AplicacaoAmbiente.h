#pragma once

class QCoreApplication;
class QIcon;

// What the desktop process needs around its windows.
namespace AplicacaoAmbiente {

// Before the application object: the web pages (map, web summary, HTML preview) share the windows'
// OpenGL context; run as root (containers, servers) the web engine refuses its sandbox and would end
// the program at the first page, so it runs without it, said once on the console.
void PaginasWebPreparar();

// The toolkit's own Portuguese texts ("Cancelar", "Sim", "Não" in standard buttons and dialogs);
// false when the translations are not installed.
bool TraducoesCarregar(QCoreApplication &aplicacao);

// The program's own icon (a house on the program's blue), in the sizes title bars and task bars ask;
// given to the application, every window shows it instead of the toolkit's logo.
QIcon IconePrograma();
void IconeDefinir();

} // namespace AplicacaoAmbiente
