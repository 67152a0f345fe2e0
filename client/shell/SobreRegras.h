#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// What the about box and the release notes show of this computer and the program, without windows.
namespace SobreRegras {

// The maker's web site, unless [Tavrel] Site of the INI file names another.
inline const QString SitePadrao = QStringLiteral("https://www.tavrel.com.br");
QString Site(const QString &arquivoIni);

// "Linux " + the kernel's version.
QString Plataforma(const QString &kernel);
// "Memória física: %f MB": the bytes in MB with two decimals, in Portuguese ("15987,45").
QString Memoria(qint64 bytes);
// The computer's physical memory in bytes (MemTotal of /proc/meminfo); 0 when unknown.
qint64 MemoriaFisica(const QString &meminfo = QStringLiteral("/proc/meminfo"));

// The program needs another schema version than the database holds.
bool VersoesDiferentes(const QString &esquemaPrograma, const QString &versaoBanco);
QString AvisoVersoes();

// Opens an address in the user's browser (tests answer it).
void EnderecoAbrir(const QUrl &endereco);
void EnderecoAbridorDefinir(std::function<void(const QUrl &)> abridor);

} // namespace SobreRegras
