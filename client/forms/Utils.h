#pragma once

#include <QPointer>
#include <QString>

#include "platform/dataset/ClientDataSet.h"
class ModuloDados;
class TSM;

enum class TUtilsPermissaoTipo { uptConsulta, uptInclusao, uptAlteracao, uptExclusao, uptRelatorio };

// The permission gate and usage log every record form carries once: the screen's name, its key and
// log fields, and the data sets of the user, the user's rights, the settings and the usage log.
// The rights row of the screen is found by its name only; a screen with no row counts as one of
// empty rights (nothing refused, nothing logged). The server checks the rights again.
class TUtils {
public:
    QString ChvPrimaria = QStringLiteral("ID");
    QString FieldLog;
    QString Tela;
    QPointer<ClientDataSet> DataSetTela;
    QPointer<ClientDataSet> DataSetPermissaoUsuario;
    QPointer<ClientDataSet> DataSetUsuario;
    QPointer<ClientDataSet> DataSetConfiguracoes;
    QPointer<ClientDataSet> DataSetUsuarioLog;
    TSM *ConexaoBD = nullptr;

    // The user's, rights', settings' and usage-log data sets of the module that holds them (DMO), and
    // the session.
    void Ligar(ModuloDados &dmo, TSM &sm);

    // True when the action may go on; a refusal shows its message and ends the action (SilentAbort).
    // "Sair" asks, without a word, whether the record being left may be kept.
    bool VerificaPermissao(const QString &Ocorrencia);
    // True when the user holds the right on this screen (then logged as its occurrence).
    bool ExistePermissao(TUtilsPermissaoTipo PermissaoTipo);
    // A usage-log row when the occurrence's switch is "Sim".
    void LogUsuario(const QString &Ocorrencia);
    // A usage-log row, unconditionally, when the record's log field holds a text.
    void GravaLog(const QString &Ocorrencia);
    // The database server's date and time.
    QString ServidorHora(TSM *FServidorConexao = nullptr);

    static QString OcorrenciaDe(TUtilsPermissaoTipo tipo);

private:
    // The screen's rights column ("INCLUSAO" ...); empty when the screen has no rights row.
    QString direito(const QString &coluna);
    bool chaveNula();
};
