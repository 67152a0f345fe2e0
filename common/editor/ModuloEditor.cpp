/*
 * Fills the tags of an RTF contract with record values, sets its margins and opens it in an
 * external editor. Substitution by screen finds the screen, puts its records on the wanted one and
 * calls Mesclar, which gets the values from DadoValorObter, turns them into RTF and replaces the
 * tags of one record number. The data sets belong to the owning form, and merging a list or a
 * detail set moves their cursors without putting them back. The contract passed in is not changed,
 * so several screens are merged by passing each result to the next call.
 */
#include "common/editor/ModuloEditor.h"

#include "common/Mensagens.h"
#include "common/editor/DadoValor.h"
#include "common/editor/MergeRecords.h"
#include "platform/core/Errors.h"
#include "platform/core/IniFile.h"
#include "platform/core/Processes.h"
#include "platform/core/Windows1252.h"
#include "platform/richtext/RtfText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>

namespace {

// A plain value as RTF text; "#" too, so that no value can make up a tag for a later merge.
QString valorRtf(const QString &valor)
{
    // The "#" is replaced after the escaping; the other way round, the backslash of "\'23" would
    // itself be escaped and show as text.
    return rtfEscapeText(valor, RtfUnicode::SelfContained).replace(u'#', QLatin1String("\\'23"));
}

// Every "<prefixo><label>#" whose label has a value, left to right in one pass, so that a value
// put in is never searched again.
QString etiquetasSubstituir(const QString &texto, const QString &prefixo, const QHash<QString, QString> &valores)
{
    // No key is longer than this, so a stretch between two distant "#" is rejected below without
    // being copied for a lookup.
    qsizetype maiorRotulo = 0;
    for (auto rotulo = valores.keyBegin(); rotulo != valores.keyEnd(); ++rotulo)
        maiorRotulo = std::max(maiorRotulo, rotulo->size());
    QString resultado;
    resultado.reserve(texto.size());
    qsizetype posicao = 0;
    for (;;) {
        const qsizetype inicio = texto.indexOf(prefixo, posicao);
        if (inicio < 0)
            break;
        const qsizetype rotulo = inicio + prefixo.size();
        const qsizetype fim = texto.indexOf(u'#', rotulo);
        // With no closing "#" from here on, no later tag can be complete either; the rest is
        // copied after the loop.
        if (fim < 0)
            break;
        const auto valor = fim - rotulo > maiorRotulo ? valores.cend() : valores.constFind(texto.sliced(rotulo, fim - rotulo));
        if (valor == valores.cend()) {
            // Only the text up to this "#" is passed over, because a real tag may start inside the
            // supposed label. In "#T 1 - #T 1 - A#" the first prefix yields an empty label, and
            // the search from the next character then finds the tag of A.
            resultado += QStringView(texto).sliced(posicao, inicio + 1 - posicao);
            posicao = inicio + 1;
            continue;
        }
        resultado += QStringView(texto).sliced(posicao, inicio - posicao);
        resultado += *valor;
        posicao = fim + 1;
    }
    resultado += QStringView(texto).sliced(posicao);
    return resultado;
}

} // namespace

QString TEditor::PalavraChave(const TPalavraChave &Chave)
{
    // Mesclar builds the same layout for its search prefix, so the two must change together.
    return u'#' + Chave[0] + u' ' + Chave[1] + QStringLiteral(" - ") + Chave[2] + u'#';
}

int TEditor::LocalizarTela(const QString &NomeTela) const
{
    for (int i = 0; i < Tela.Count(); ++i)
        if (Tela[i].Nome == NomeTela)
            return i;
    return -1;
}

TTela &TEditor::TelaObter(const QString &NomeTela)
{
    const int indice = LocalizarTela(NomeTela);
    if (indice < 0) {
        MensagemInformacao(QStringLiteral("A impressão de Contratos & Modelos, não está habilitada para esta tela."));
        // The user has already been told, so the exception only ends the action.
        throw SilentAbort();
    }
    return Tela[indice];
}

QString TEditor::Mesclar(const QString &Contrato, TTela &Tela, const QString &Numero) const
{
    QHash<QString, QString> valores;
    for (TDado &dado : Tela.Dados) {
        if (dado.SomenteEditor)
            continue;
        // Values are formed for every item that is not editor-only, whether or not the contract
        // has its tag, so an item whose field is lacking stops the merge even when its tag is not
        // used.
        const DadoValor valor = DadoValorObter(dado, Tela.DataSet);
        // Of two items with one label, the first fills the tags.
        if (!valores.contains(dado.DisplayLabel))
            valores.insert(dado.DisplayLabel, valor.Rtf ? valor.Texto : valorRtf(valor.Texto));
    }
    // The " - " after the number closes it: the prefix for record 1 does not match the tags of
    // record 12.
    return etiquetasSubstituir(Contrato, u'#' + Tela.Nome + u' ' + Numero + QStringLiteral(" - "), valores);
}

QString TEditor::SubstituirDados(const QString &Contrato, const QString &NomeTela, const QString &Numero)
{
    return Mesclar(Contrato, TelaObter(NomeTela), Numero);
}

QString TEditor::SubstituirDadoUnico(const QString &Contrato, const QString &ParametroValor,
                                     const TPalavraChave &ArrayParametro) const
{
    QString texto = Contrato;
    // Every occurrence of the tag is replaced; a contract without it comes back as it was.
    return texto.replace(PalavraChave(ArrayParametro), valorRtf(ParametroValor));
}

QString TEditor::SubstituirDadosCadastro(MergeRecords &ClientDataSet, bool SubstituirTodos, const QString &NomeTela,
                                         const QString &Contrato, const QString &NomeChave)
{
    ClientDataSet.open();
    // Read before anything moves, this is the key of the list's current record; a list without the
    // field NomeChave fails here, even when SubstituirTodos is set.
    const QVariant chave = ClientDataSet.value(NomeChave);
    TTela &tela = TelaObter(NomeTela);
    if (!tela.DataSet)
        throw AppError(QStringLiteral("A tela \"%1\" não tem dados para o contrato.").arg(NomeTela));
    // Mesclar reads whatever record the screen's data set stands on, so it runs only after locate
    // has found the key.
    if (!SubstituirTodos)
        return tela.DataSet->locate(QStringLiteral("ID"), chave) ? Mesclar(Contrato, tela, QStringLiteral("1")) : Contrato;

    QString texto = Contrato;
    int numero = 0;
    for (ClientDataSet.first(); !ClientDataSet.eof(); ClientDataSet.next()) {
        // The number counts places in the list, not records found. With keys 7, 9 and 12 where 9
        // is not found, tags 1 and 3 are filled and those of 2 stay.
        ++numero;
        if (tela.DataSet->locate(QStringLiteral("ID"), ClientDataSet.value(NomeChave)))
            texto = Mesclar(texto, tela, QString::number(numero));
    }
    return texto;
}

QString TEditor::SubstituirDadosCadastroDetalhe(MergeRecords &DateSet, const QString &NomeTela, const QString &Contrato)
{
    TTela &tela = TelaObter(NomeTela);
    QString texto = Contrato;
    // Mesclar reads tela.DataSet, not DateSet. The values follow this loop only because both are
    // the same data set; with different ones, each number would get the same record.
    for (DateSet.first(); !DateSet.eof(); DateSet.next())
        texto = Mesclar(texto, tela, QString::number(DateSet.recNo()));
    return texto;
}

QString TEditor::MargemTamanho(const QString &Lado) const
{
    static const QHash<QString, QString> campos = {
        {QStringLiteral("l"), QStringLiteral("CONTRATOMARGEMESQUERDA")},
        {QStringLiteral("r"), QStringLiteral("CONTRATOMARGEMDIREITA")},
        {QStringLiteral("t"), QStringLiteral("CONTRATOMARGEMSUPERIOR")},
        {QStringLiteral("b"), QStringLiteral("CONTRATOMARGEMINFERIOR")},
    };
    const auto campo = campos.constFind(Lado);
    // An unknown side returns before the settings are needed, so it gives an empty text even when
    // they are not loaded.
    if (campo == campos.cend())
        return {};
    if (!DataSetConfiguracoes)
        throw AppError(QStringLiteral("As configurações das margens do contrato não foram carregadas."));
    // Twips per centimetre: 1440 / 2.54.
    const double centimetros = mergeValueNumber(DataSetConfiguracoes->value(*campo), *campo);
    // RTF measures are whole numbers, hence the rounding: 2.5 cm is 1417.32 twips and gives
    // "r1417" for the right side. A null margin counts as 0 and gives "r0".
    return Lado + QString::number(std::llround(centimetros * 566.929133858));
}

QString TEditor::DefinirMargem(const QString &Texto, const QString &Parametro, const QString &Troca)
{
    const qsizetype posicao = Texto.indexOf(Parametro);
    // An empty Parametro is found at position 0, so without its own test Troca would be inserted
    // at the front of the text.
    if (posicao < 0 || Parametro.isEmpty())
        return Texto;
    QString texto = Texto;
    return texto.replace(posicao, Parametro.size(), Troca);
}

QString TEditor::CaminhoEditor() const
{
    // Only the part after the last dot is dropped: "Tavrel.exe" and "Tavrel" both lead to
    // "Tavrel.ini".
    const qsizetype ponto = NomeSistema.lastIndexOf(u'.');
    const QString ini = (ponto < 0 ? NomeSistema : NomeSistema.left(ponto)) + QStringLiteral(".ini");
    const QString pasta = PastaPrograma.isEmpty() ? QCoreApplication::applicationDirPath() : PastaPrograma;
    return IniFile::load(QDir(pasta).filePath(ini))
        .value(QStringLiteral("Caminho do Editor de Texto"), QStringLiteral("Caminho"));
}

void TEditor::AbrirNoEditorPadrao(const QString &Contrato) const
{
    const QString pasta =
        PastaDados.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) : PastaDados;
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("Relatorio.rtf"));
    // QSaveFile replaces the old file only on commit, so a failed write leaves the previous
    // document whole. The commit also comes before any program is started, which therefore finds
    // the complete file.
    QSaveFile saida(arquivo);
    // The order of the tests matters: the folder must exist before the file can be opened in it.
    if (!QDir().mkpath(pasta) || !saida.open(QIODevice::WriteOnly)
        || saida.write(Windows1252::encode(Contrato) + "\r\n") < 0 || !saida.commit())
        throw AppError(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(QDir::toNativeSeparators(arquivo)));

    const QString editor = CaminhoEditor();
    if (editor.isEmpty()) {
        if (!Processes::startDetached(QStringLiteral("xdg-open"), {arquivo}))
            throw AppError(QStringLiteral("Não foi possível abrir o arquivo \"%1\" com o editor de texto padrão.")
                               .arg(QDir::toNativeSeparators(arquivo)));
        return;
    }
    // By now the document has been written, so it stays on disk even though no editor is started.
    if (!QFileInfo(editor).isFile()) {
        MensagemInformacao(QStringLiteral("O Editor de Texto escolhido, não foi encontrado. Verifique\r\n"
                                          "se o caminho está correto no menu \"Ajuda -> Configurações\"."));
        return;
    }
    if (!Processes::startDetached(editor, {arquivo}))
        throw AppError(QStringLiteral("Não foi possível abrir o editor de texto \"%1\".").arg(editor));
}
