/*
 * Decides from the user's rights table whether a screen's action may go on, and writes the usage
 * log. direito() reads one column of the screen's row; VerificaPermissao() refuses only on Nao,
 * while ExistePermissao() grants only on Sim, so an empty right passes the first and fails the
 * second. Both log through LogUsuario(), which applies the switch of each occurrence and leaves
 * the writing to GravaLog(). Ligar() supplies the rights, user and log data sets and must come
 * first; Tela, FieldLog and DataSetTela are set by the owner.
 */
#include "client/forms/Utils.h"

#include "client/shell/Globais.h"
#include "client/shell/ModuloDados.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/Mensagens.h"
#include "common/SimNao.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"

namespace {

// chave points to a member, not to a value, so the switch is read from Globais() at each check.
struct Ocorrencia {
    const char *texto;
    const char *coluna;
    QString ClienteGlobais::*chave;
};

// The five occurrences that map to a right, with the column and the usage-log switch of each.
const Ocorrencia &ocorrencia(TUtilsPermissaoTipo tipo)
{
    // Indexed by the enum's number, so the rows must stay in the order of TUtilsPermissaoTipo.
    static const Ocorrencia tabela[] = {
        {"Consulta", "CONSULTA", &ClienteGlobais::UsuarioLogConsulta},
        {"Inclusão", "INCLUSAO", &ClienteGlobais::UsuarioLogInclusao},
        {"Alteração", "ALTERACAO", &ClienteGlobais::UsuarioLogAlteracao},
        {"Exclusão", "EXCLUSAO", &ClienteGlobais::UsuarioLogExclusao},
        {"Relatório", "RELATORIO", &ClienteGlobais::UsuarioLogRelatorio},
    };
    return tabela[int(tipo)];
}

const QList<TUtilsPermissaoTipo> Tipos = {TUtilsPermissaoTipo::uptConsulta, TUtilsPermissaoTipo::uptInclusao,
                                          TUtilsPermissaoTipo::uptAlteracao, TUtilsPermissaoTipo::uptExclusao,
                                          TUtilsPermissaoTipo::uptRelatorio};

} // namespace

QString TUtils::OcorrenciaDe(TUtilsPermissaoTipo tipo)
{
    return QString::fromUtf8(ocorrencia(tipo).texto);
}

QString TUtils::direito(const QString &coluna)
{
    // Without an open rights table the answer is empty, as for a screen without a row.
    ClientDataSet *permissoes = DataSetPermissaoUsuario;
    if (!permissoes || !permissoes->isActive())
        return {};
    const int tela = permissoes->fieldIndex(QStringLiteral("lookupTela"));
    const int campo = permissoes->fieldIndex(coluna);
    if (tela < 0 || campo < 0)
        throw AppError(QStringLiteral("Campo '%1' não encontrado.").arg(tela < 0 ? QStringLiteral("lookupTela") : coluna));
    // Read by row, not by moving the cursor: the first row of the screen decides (user before group
    // in the data set's order).
    for (int linha = 0; linha < permissoes->recordCount(); ++linha)
        if (permissoes->valueAt(linha, tela).toString() == Tela)
            return permissoes->valueAt(linha, campo).toString();
    return {};
}

bool TUtils::chaveNula()
{
    // A closed data set has no record, so no key.
    return !DataSetTela || !DataSetTela->isActive() || DataSetTela->isNull(ChvPrimaria);
}

bool TUtils::VerificaPermissao(const QString &Ocorrencia)
{
    // Never returns: the throw ends VerificaPermissao(), so the code after a call needs no else.
    const auto recusar = [](const QString &mensagem) {
        MensagemInformacao(mensagem);
        throw SilentAbort();
    };
    // All five are read before any test, so a column missing from an open rights table raises
    // AppError whatever the occurrence is.
    const QString consulta = direito(QStringLiteral("CONSULTA"));
    const QString inclusao = direito(QStringLiteral("INCLUSAO"));
    const QString alteracao = direito(QStringLiteral("ALTERACAO"));
    const QString exclusao = direito(QStringLiteral("EXCLUSAO"));
    const QString relatorio = direito(QStringLiteral("RELATORIO"));
    // A null key marks a record not yet saved, for which the inclusion right counts instead of the
    // alteration right.
    const bool nula = (Ocorrencia == QLatin1String("Sair") || Ocorrencia == QStringLiteral("Alteração")) && chaveNula();

    if (consulta == Nao && Ocorrencia == QLatin1String("Consulta"))
        recusar(QStringLiteral("Você não tem permissão para 'Consulta' de registros de '") + Tela + QStringLiteral("'!"));
    if (inclusao == Nao && Ocorrencia == QStringLiteral("Inclusão"))
        recusar(QStringLiteral("Não há permissão para 'inclusão' de registros!"));
    if (Ocorrencia == QLatin1String("Sair"))
        return !((nula && inclusao == Nao) || (!nula && alteracao == Nao));
    if (Ocorrencia == QStringLiteral("Alteração")) {
        if (nula && inclusao == Nao)
            recusar(QStringLiteral("Não há permissão para 'inclusão' de registros!"));
        if (!nula && alteracao == Nao)
            recusar(QStringLiteral("Não há permissão para 'alteração' de registros!"));
    }
    if (exclusao == Nao && Ocorrencia == QStringLiteral("Exclusão"))
        recusar(QStringLiteral("Não há permissão para 'exclusão' de registros!"));
    if (relatorio == Nao && Ocorrencia == QStringLiteral("Relatório"))
        recusar(QStringLiteral("Não há permissão para 'impressão' de relatórios!"));

    // Consulta is skipped here and logged by ExistePermissao(). The others need Sim, not just the
    // lack of Nao: with ALTERACAO empty, "Alteração" is allowed but not logged.
    for (TUtilsPermissaoTipo tipo : Tipos) {
        if (tipo == TUtilsPermissaoTipo::uptConsulta || Ocorrencia != OcorrenciaDe(tipo))
            continue;
        if (direito(QString::fromLatin1(ocorrencia(tipo).coluna)) == Sim)
            LogUsuario(Ocorrencia);
    }
    return true;
}

bool TUtils::ExistePermissao(TUtilsPermissaoTipo PermissaoTipo)
{
    if (direito(QString::fromLatin1(ocorrencia(PermissaoTipo).coluna)) != Sim)
        return false;
    LogUsuario(OcorrenciaDe(PermissaoTipo));
    return true;
}

void TUtils::LogUsuario(const QString &Ocorrencia)
{
    // An occurrence outside the five, such as "Sair", matches no type and writes nothing.
    for (TUtilsPermissaoTipo tipo : Tipos)
        if (Globais().*(ocorrencia(tipo).chave) == Sim && Ocorrencia == OcorrenciaDe(tipo))
            GravaLog(Ocorrencia);
}

void TUtils::GravaLog(const QString &Ocorrencia)
{
    if (!DataSetTela || !DataSetUsuarioLog)
        return;
    const QVariant registro = DataSetTela->value(FieldLog);
    if (!registro.isValid() || registro.isNull() || registro.toString().trimmed().isEmpty())
        return;
    ClientDataSet &log = *DataSetUsuarioLog;
    if (!log.isActive())
        log.open();
    log.append();
    // The id in the user data set comes first; Globais() serves when no such data set is linked.
    log.setValue(QStringLiteral("usuario_id"), DataSetUsuario ? DataSetUsuario->value(QStringLiteral("ID")) : QVariant(Globais().UsuarioId));
    log.setValue(QStringLiteral("ocorrencia"), Ocorrencia);
    log.setValue(QStringLiteral("registro"), registro.toString().left(50));
    log.setValue(QStringLiteral("tela"), Tela);
    log.post();
    // Without a provider the row just stays in the data set.
    if (!log.providerName().isEmpty())
        log.applyUpdates(0);
}

QString TUtils::ServidorHora(TSM *FServidorConexao)
{
    // The session passed in wins over the one kept by Ligar().
    TSM *conexao = FServidorConexao ? FServidorConexao : ConexaoBD;
    if (!conexao)
        throw AppError(QStringLiteral("Não há conexão com o servidor."));
    return conexao->Utils().ServidorHora();
}

// The data sets are held by QPointer and turn null when destroyed; ConexaoBD is a plain pointer,
// so sm must outlive its use here.
void TUtils::Ligar(ModuloDados &dmo, TSM &sm)
{
    DataSetPermissaoUsuario = &dmo.dataSet(QStringLiteral("cdsUsuarioPermissao"));
    DataSetUsuario = &dmo.dataSet(QStringLiteral("cdsUsuario"));
    DataSetConfiguracoes = &dmo.dataSet(QStringLiteral("cdsConfiguracoes"));
    DataSetUsuarioLog = &dmo.dataSet(QStringLiteral("cdsUsuarioLog"));
    ConexaoBD = &sm;
}
