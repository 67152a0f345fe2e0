/*
 * Checks how TEditor merges records into a rich-text template by filling tags of the form #Screen
 * number - Label#. SetUp has ContratoVocabulario register the screens and their items, then reads
 * records from JSON and points each screen's DataSet at its own. A merge is a chain: each call
 * takes the text so far and returns it with more tags filled. The fixture owns its records and the
 * editor holds plain pointers, so a test that swaps in others must keep them alive while it
 * merges.
 */
#include "common/editor/ContratoVocabulario.h"
#include "common/editor/DadoValor.h"
#include "common/editor/ModuloEditor.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/core/ScriptedPrompts.h"
#include "platform/core/Windows1252.h"
#include "tests/common/editor/RegistrosTeste.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <map>

namespace {

// The printer's part in a merge: a rich-text note and a witness typed in an edit box.
ContratoVocabularioLigacoes ligacoesDoTeste()
{
    ContratoVocabularioLigacoes ligacoes;
    ligacoes.ValorFormulario = [](const QString &tela, const QString &rotulo) -> TDadoValorEvent {
        if (tela != u"Reserva de Imovel" || rotulo != u"Observacoes")
            return {};
        return [](TDado &, QString &valor, bool &rtf) {
            valor = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\r\n"
                                   "\\viewkind4\\uc1\\pard\\f0\\fs20 Chaves na \\b portaria\\b0 .\\par\r\n}\r\n");
            // Marks the value as rich text, so that its codes are not escaped like the characters
            // of a plain value.
            rtf = true;
        };
    };
    ligacoes.Edit = [](const QString &nome) -> std::function<QString()> {
        if (nome == u"txtTestemunha1")
            return [] { return QStringLiteral("Carla Dias"); };
        return {};
    };
    return ligacoes;
}

// A screen the vocabulary does not have, for the rule the contract screens do not use.
void adicionarTelaCalculos(TEditor &editor)
{
    TTela &tela = editor.Tela.Add(QStringLiteral("Calculos"));
    TDado &rateio = tela.Dados.Add(QStringLiteral("Rateio"));
    rateio.Numerico.Formatar = true;
    // The item has no FieldName; its value is worked out from two fields of the record.
    rateio.Numerico.OperacaoMatematica = {QStringLiteral("TOTAL"), QStringLiteral("PARTES"), TOperadores::Dividir};
}

class Mesclagem : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The screens must be registered before the loop below: LocalizarTela finds only those
        // already there, and one added later would get no DataSet.
        ContratoVocabulario::Configurar(editor, ligacoesDoTeste());
        adicionarTelaCalculos(editor);
        const QJsonObject registros = QJsonDocument::fromJson(fixtureEditor(QStringLiteral("registros.json"))).object();
        for (const QString &nome : registros.keys()) {
            // A name that is no screen gives -1; its records are kept with just the fields the
            // JSON has, and tests reach them through dados.
            const int indice = editor.LocalizarTela(nome);
            QStringList campos;
            if (indice >= 0)
                campos = CamposDaTela(editor.Tela[indice]);
            dados[nome] = registrosDeJson(nome, campos, registros.value(nome).toArray());
            if (indice >= 0)
                editor.Tela[indice].DataSet = dados[nome].get();
        }
        editor.DataSetConfiguracoes = dados[QStringLiteral("Configuracoes")].get();
    }

    TEditor editor;
    std::map<QString, std::unique_ptr<MemoryRecords>> dados;
};

// The printer's steps over a template, compared byte for byte with the document expected.
TEST_F(Mesclagem, TemplateAndRecordsGiveTheExpectedDocument)
{
    // The expected document is a fixed file, so the current date is pinned as well.
    FixedClock relogio(QDate(2024, 7, 9));
    QString texto = Windows1252::decode(fixtureEditor(QStringLiteral("contrato.rtf")));

    // MargemTamanho returns the letter together with the size, so l1134 becomes \margl1134. The
    // text ends in \viewkind4 because DefinirMargem puts it in place of that marker, which would
    // otherwise be lost.
    const QString margens = QStringLiteral("\\marg") + editor.MargemTamanho(QStringLiteral("l")) + QStringLiteral("\\marg")
                            + editor.MargemTamanho(QStringLiteral("r")) + QStringLiteral("\\marg")
                            + editor.MargemTamanho(QStringLiteral("t")) + QStringLiteral("\\marg")
                            + editor.MargemTamanho(QStringLiteral("b")) + QStringLiteral("\\viewkind4");
    texto = TEditor::DefinirMargem(texto, QStringLiteral("\\viewkind4"), margens);
    // Each pass fills the tags of its own screen only, so the text goes through them one after the
    // other.
    for (const char *tela : {"Imobiliaria", "Inquilino ou Comprador", "Imovel", "Contrato de Locacao",
                             "Contrato de Venda", "Calculos", "Reserva de Imovel", "Outros"})
        texto = editor.SubstituirDados(texto, QString::fromUtf8(tela), QStringLiteral("1"));
    // true takes all the records of the list, numbered from 1 in list order; PROPRIETARIO_ID leads
    // from each to the record of the Proprietario screen that holds the values.
    texto = editor.SubstituirDadosCadastro(*dados[QStringLiteral("ProprietariosDoContrato")], true,
                                           QStringLiteral("Proprietario"), texto, QStringLiteral("PROPRIETARIO_ID"));
    // SubstituirDados leaves this item alone, so its value is handed in here for that one tag.
    texto = editor.SubstituirDadoUnico(texto, QStringLiteral("1.234,56"),
                                       {QStringLiteral("Contrato de Locacao"), QStringLiteral("1"),
                                        QStringLiteral("Taxa Adm. Mensal")});

    EXPECT_EQ(Windows1252::encode(texto).toStdString(), fixtureEditor(QStringLiteral("esperado.rtf")).toStdString());
}

TEST_F(Mesclagem, AScreenNotInTheVocabularyChangesNothing)
{
    auto roteiro = std::make_shared<ScriptedPrompts>();
    ScopedPrompts instalado(roteiro);
    const QString texto = QStringLiteral("#Fiador 1 - Codigo#");
    EXPECT_THROW(editor.SubstituirDados(texto, QStringLiteral("Fiador"), QStringLiteral("1")), SilentAbort);
    // Names are compared exactly.
    EXPECT_THROW(editor.SubstituirDados(texto, QStringLiteral("imovel"), QStringLiteral("1")), SilentAbort);
    // Each of the two calls shows the message once before it ends in SilentAbort.
    EXPECT_EQ(roteiro->texts(),
              QStringList(2, QStringLiteral("A impressão de Contratos & Modelos, não está habilitada para esta tela.")));
    // 4 is the screen's position in the vocabulary, counted from 0, and moves if another screen is
    // registered ahead of it.
    EXPECT_EQ(editor.LocalizarTela(QStringLiteral("Imovel")), 4);
    EXPECT_EQ(editor.LocalizarTela(QStringLiteral("imovel")), -1);
}

TEST_F(Mesclagem, AFieldTheRecordsLackStopsTheMerge)
{
    // The template below asks just for Codigo, yet the merge stops at COMPLEMENTO: records need
    // the screen's fields even where no tag uses them.
    MemoryRecords semCampos(QStringLiteral("cdsImovel"), {QStringLiteral("CODIGO")});
    semCampos.append({7});
    editor.Tela[editor.LocalizarTela(QStringLiteral("Imovel"))].DataSet = &semCampos;
    try {
        editor.SubstituirDados(QStringLiteral("#Imovel 1 - Codigo#"), QStringLiteral("Imovel"), QStringLiteral("1"));
        ADD_FAILURE() << "merged without the field";
    } catch (const AppError &erro) {
        EXPECT_EQ(erro.message(), QStringLiteral("Campo \"COMPLEMENTO\" não encontrado em cdsImovel."));
    }
}

// Only the list's current record, as number 1; a key the screen's records lack fills nothing.
TEST_F(Mesclagem, ListedRecordsOneOrAll)
{
    MergeRecords &lista = *dados[QStringLiteral("ProprietariosDoContrato")];
    const QString modelo = QStringLiteral("#Proprietario 1 - Nome ou Razao Social#/#Proprietario 2 - Nome ou Razao Social#");
    // Moves to the second record, Bruno Lima, to show that the number does not follow the position
    // when one record is merged.
    lista.first();
    lista.next();
    EXPECT_EQ(editor.SubstituirDadosCadastro(lista, false, QStringLiteral("Proprietario"), modelo,
                                             QStringLiteral("PROPRIETARIO_ID")),
              QStringLiteral("Bruno Lima/#Proprietario 2 - Nome ou Razao Social#"));

    // Key 99 matches no owner but still uses up number 1, so Ana, with key 1, fills number 2.
    MemoryRecords outraLista(QStringLiteral("cdsLista"), {QStringLiteral("PROPRIETARIO_ID")});
    outraLista.append({99});
    outraLista.append({1});
    EXPECT_EQ(editor.SubstituirDadosCadastro(outraLista, true, QStringLiteral("Proprietario"), modelo,
                                             QStringLiteral("PROPRIETARIO_ID")),
              QStringLiteral("#Proprietario 1 - Nome ou Razao Social#/Ana Maria Souza"));
}

TEST_F(Mesclagem, DetailRecordsNumberedByRecord)
{
    // The detail records are the screen's own DataSet, so no key is passed. The template names 2
    // before 1 to show that the number picks the record, whatever the order in the text.
    TTela &socios = editor.Tela[editor.LocalizarTela(QStringLiteral("Inquilino Comprador Socios"))];
    const auto detalhe = registrosDeJson(QStringLiteral("cdsSocios"), CamposDaTela(socios),
                                         QJsonArray{QJsonObject{{QStringLiteral("NOMERAZAO"), QStringLiteral("Sócia Um")}},
                                                    QJsonObject{{QStringLiteral("NOMERAZAO"), QStringLiteral("Sócio Dois")}}});
    socios.DataSet = detalhe.get();
    EXPECT_EQ(editor.SubstituirDadosCadastroDetalhe(
                  *detalhe, QStringLiteral("Inquilino Comprador Socios"),
                  QStringLiteral("#Inquilino Comprador Socios 2 - Nome ou Razao Social#, "
                                 "#Inquilino Comprador Socios 1 - Nome ou Razao Social#")),
              QStringLiteral("S\\'f3cio Dois, S\\'f3cia Um"));
}

// A value holding a tag, or rich text's own characters, stays text.
TEST_F(Mesclagem, ValuesCannotMakeTagsOrCode)
{
    TTela &inquilino = editor.Tela[editor.LocalizarTela(QStringLiteral("Inquilino ou Comprador"))];
    const auto registros = registrosDeJson(
        QStringLiteral("cdsInquilino"), CamposDaTela(inquilino),
        QJsonArray{QJsonObject{{QStringLiteral("NOMERAZAO"), QStringLiteral("#Imovel 1 - Codigo#}{\\par")}}});
    inquilino.DataSet = registros.get();
    QString texto = editor.SubstituirDados(QStringLiteral("[#Inquilino ou Comprador 1 - Nome ou Razao Social#]"),
                                           QStringLiteral("Inquilino ou Comprador"), QStringLiteral("1"));
    // This second pass would fill the tag from Imovel if the value had kept its #. It was written
    // as \'23 instead, and the braces and the backslash each got a backslash in front.
    texto = editor.SubstituirDados(texto, QStringLiteral("Imovel"), QStringLiteral("1"));
    EXPECT_EQ(texto, QStringLiteral("[\\'23Imovel 1 - Codigo\\'23\\}\\{\\\\par]"));
}

TEST_F(Mesclagem, EditorOnlyItemsAreLeftToThePrinter)
{
    // Both tags come back unchanged, still there for a call such as SubstituirDadoUnico to fill.
    const QString modelo = QStringLiteral("#Contrato de Locacao 1 - Taxa Adm. Mensal# #Contrato de Locacao 1 - Valor da "
                                          "Taxa de Adm. Mensal#");
    EXPECT_EQ(editor.SubstituirDados(modelo, QStringLiteral("Contrato de Locacao"), QStringLiteral("1")), modelo);
}

// Of two items with one label the first fills every tag.
TEST_F(Mesclagem, FirstItemOfALabelWins)
{
    // No DataSet is set on this screen: an item with OnNovoValor gets its value from that
    // function.
    TTela &tela = editor.Tela.Add(QStringLiteral("Dobrada"));
    tela.Dados.Add(QStringLiteral("Rotulo")).OnNovoValor = [](TDado &, QString &v, bool &) { v = QStringLiteral("um"); };
    tela.Dados.Add(QStringLiteral("Rotulo")).OnNovoValor = [](TDado &, QString &v, bool &) { v = QStringLiteral("dois"); };
    EXPECT_EQ(editor.SubstituirDados(QStringLiteral("#Dobrada 1 - Rotulo# #Dobrada 1 - Rotulo#"), QStringLiteral("Dobrada"),
                                     QStringLiteral("1")),
              QStringLiteral("um um"));
}

TEST_F(Mesclagem, Margins)
{
    MemoryRecords configuracoes(QStringLiteral("cdsConfiguracoes"),
                                {QStringLiteral("CONTRATOMARGEMESQUERDA"), QStringLiteral("CONTRATOMARGEMDIREITA"),
                                 QStringLiteral("CONTRATOMARGEMSUPERIOR"), QStringLiteral("CONTRATOMARGEMINFERIOR")});
    // RTF counts margins in twips, about 567 to the centimetre: 2.0 gives 1134 and 2.5 gives 1417,
    // without a fraction. A null gives 0, just as a zero does.
    configuracoes.append({2.0, 2.5, 0.0, QVariant()});
    editor.DataSetConfiguracoes = &configuracoes;
    EXPECT_EQ(editor.MargemTamanho(QStringLiteral("l")), QStringLiteral("l1134"));
    EXPECT_EQ(editor.MargemTamanho(QStringLiteral("r")), QStringLiteral("r1417"));
    EXPECT_EQ(editor.MargemTamanho(QStringLiteral("t")), QStringLiteral("t0"));
    EXPECT_EQ(editor.MargemTamanho(QStringLiteral("b")), QStringLiteral("b0"));
    // The letter must be a lower-case l, r, t or b; another one gives an empty text.
    EXPECT_EQ(editor.MargemTamanho(QStringLiteral("L")), QString());
    EXPECT_EQ(editor.MargemTamanho(QStringLiteral("x")), QString());

    // Only the first marker is replaced, and a text without the marker comes back as it was.
    EXPECT_EQ(TEditor::DefinirMargem(QStringLiteral("a\\viewkind4 b\\viewkind4"), QStringLiteral("\\viewkind4"),
                                     QStringLiteral("\\margl1134\\viewkind4")),
              QStringLiteral("a\\margl1134\\viewkind4 b\\viewkind4"));
    EXPECT_EQ(TEditor::DefinirMargem(QStringLiteral("{\\rtf1 sem}"), QStringLiteral("\\viewkind4"), QStringLiteral("x")),
              QStringLiteral("{\\rtf1 sem}"));
}

} // namespace
