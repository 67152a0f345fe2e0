/*
 * Holds the tools form's naming, folder and wording rules as plain functions without state. The
 * form feeds them the server's state text: "Concluido" means success, and any other non-empty text
 * is a failure.
 */
#include "client/admin/FerramentasRegras.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString Concluido = QStringLiteral("Concluido");

// "Erro: " is six characters, so "Erro: disco cheio" gives "disco cheio"; a text without the
// prefix is returned whole.
QString motivo(const QString &estado)
{
    return estado.startsWith(QLatin1String("Erro: ")) ? estado.mid(6) : estado;
}

} // namespace

namespace FerramentasRegras {

QString BackupNome(const QDate &dia)
{
    // 5 March 2024 gives "05-03-2024.fbk". Two backups on one day are proposed with the same name.
    return dia.toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral(".fbk");
}

bool BackupValido(const QString &arquivo)
{
    // "loja.FBK" passes; ".fbk" alone has an empty base name and does not.
    return arquivo.endsWith(QLatin1String(".fbk"), Qt::CaseInsensitive) && QFileInfo(arquivo).completeBaseName().size() > 0;
}

QString PastaInicial(const QString &ultima)
{
    if (!ultima.isEmpty() && QFileInfo(ultima).isDir())
        return ultima;
    // Qt may return an empty path here, hence the home folder as the last resort.
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documentos.isEmpty() ? QDir::homePath() : documentos;
}

QString StatusFinal(Trabalho trabalho, const QString &estado)
{
    if (estado.isEmpty() || trabalho != Trabalho::Restauracao)
        return {};
    return estado == Concluido ? QStringLiteral("Restauração completada com sucesso. Clique em Ok para continuar...")
                               : QStringLiteral("Ocorreu um erro ao restaurar o backup. Verifique o log para continuar...");
}

QString MensagemFinal(Trabalho trabalho, const QString &estado)
{
    if (estado.isEmpty())
        return {};
    const bool ok = estado == Concluido;
    switch (trabalho) {
    case Trabalho::Backup:
        return ok ? QStringLiteral("Backup Efetuado com sucesso!")
                  : QStringLiteral("Ocorreu um erro ao fazer o backup!\r\n%1").arg(motivo(estado));
    case Trabalho::Reparo:
        return ok ? QStringLiteral("Banco de dados restaurado/reparado com sucesso!")
                  : QStringLiteral("Ocorreu um erro ao reparar o banco de dados!\r\n%1").arg(motivo(estado));
    case Trabalho::Restauracao: // the status line and the log tell it
    case Trabalho::Nenhum:
        break;
    }
    return {};
}

} // namespace FerramentasRegras
