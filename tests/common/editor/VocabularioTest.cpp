/*
 * Compares the screens and items that ContratoVocabulario::Configurar puts into an editor with a
 * text fixture. descrever flattens the editor into lines, using the two helpers for enum names, so
 * a changed label, field or option shows up as a text difference. One test supplies handlers, so
 * that the description can show which items use them. The other supplies none and merges small
 * templates to see that such items yield empty text.
 */
#include "common/editor/ContratoVocabulario.h"
#include "common/editor/DadoValor.h"
#include "common/editor/ModuloEditor.h"
#include "tests/common/editor/RegistrosTeste.h"

#include <gtest/gtest.h>

namespace {

// There is no default branch, so a compiler that warns about unhandled enumerators can point at a
// new mode. A value outside the list gives an empty name.
QString nomeDoModo(TDataModoFlag modo)
{
    switch (modo) {
    case TDataModoFlag::Nenhum:
        return QStringLiteral("Nenhum");
    case TDataModoFlag::DiaMesAno:
        return QStringLiteral("DiaMesAno");
    case TDataModoFlag::SomenteDia:
        return QStringLiteral("SomenteDia");
    case TDataModoFlag::SomenteMes:
        return QStringLiteral("SomenteMes");
    case TDataModoFlag::SomenteAno:
        return QStringLiteral("SomenteAno");
    }
    return {};
}

// descrever skips Nenhum_, so that name never reaches the comparison with the fixture.
QString nomeDoExtenso(TExtensoFlag extenso)
{
    switch (extenso) {
    case TExtensoFlag::Nenhum_:
        return QStringLiteral("Nenhum_");
    case TExtensoFlag::Normal:
        return QStringLiteral("Normal");
    case TExtensoFlag::Monetario:
        return QStringLiteral("Monetario");
    case TExtensoFlag::Porcentagem:
        return QStringLiteral("Porcentagem");
    }
    return {};
}

// One line per item, as the fixture writes it: label, field and the options that differ from an
// item's defaults.
QString descrever(const TEditor &editor)
{
    QStringList linhas;
    for (const TTela &tela : editor.Tela) {
        linhas << QStringLiteral("[%1] UsarSpinNumero=%2").arg(tela.Nome, tela.UsarSpinNumero ? u"Sim" : u"Nao");
        for (const TDado &dado : tela.Dados) {
            // The order of the checks below is the order of the options in the fixture. Moving one
            // changes the text even when the item is the same.
            QStringList opcoes;
            if (dado.SomenteEditor)
                opcoes << QStringLiteral("SomenteEditor");
            if (dado.OnNovoValor)
                opcoes << QStringLiteral("OnNovoValor");
            // The edit is called here, not just detected. With the binding used below it returns
            // the name it was requested under, so the line records which edit the item is tied to.
            if (dado.Outros.Edit)
                opcoes << QStringLiteral("Outros.Edit=") + dado.Outros.Edit();
            if (!dado.Endereco.FieldEndereco.isEmpty())
                opcoes << QStringLiteral("Endereco=%1,%2,%3")
                              .arg(dado.Endereco.FieldEndereco, dado.Endereco.FieldNumero, dado.Endereco.FieldComplemento);
            if (!dado.ValorEntre.Field1.isEmpty())
                opcoes << QStringLiteral("ValorEntre");
            if (dado.Data.DataAtual)
                opcoes << QStringLiteral("Data.DataAtual");
            if (dado.Data.Modo != TDataModoFlag::Nenhum)
                opcoes << QStringLiteral("Data.Modo=") + nomeDoModo(dado.Data.Modo);
            if (dado.Data.Extenso)
                opcoes << QStringLiteral("Data.Extenso");
            if (dado.Numerico.Formatar)
                opcoes << QStringLiteral("Numerico.Formatar");
            if (dado.Numerico.Extenso != TExtensoFlag::Nenhum_)
                opcoes << QStringLiteral("Numerico.Extenso=") + nomeDoExtenso(dado.Numerico.Extenso);
            if (!dado.Numerico.Unidade.Valor.isEmpty())
                opcoes << QStringLiteral("Numerico.Unidade=%1 %2")
                              .arg(dado.Numerico.Unidade.Valor,
                                   dado.Numerico.Unidade.Inserir == TUnidadeMedidaFlag::Fim ? u"Fim" : u"Inicio");
            if (!dado.Numerico.OperacaoMatematica.Field1.isEmpty())
                opcoes << QStringLiteral("OperacaoMatematica");
            QString linha = dado.DisplayLabel + u'\t' + dado.FieldName + u'\t' + opcoes.join(QStringLiteral(" | "));
            // Drops the separators of empty trailing columns: a label with neither field nor
            // options ends right after the label. An item with options but no field keeps both
            // tabs, so its columns stay in place.
            while (linha.endsWith(u'\t'))
                linha.chop(1);
            linhas << linha;
        }
    }
    return linhas.join(u'\n') + u'\n';
}

// The 11 screens and 344 items against the listing they come from, label for label.
TEST(ContratoVocabulario, ScreensAndItemsAsListed)
{
    TEditor editor;
    ContratoVocabularioLigacoes ligacoes;
    // The handler does nothing but is not empty, which is what makes the OnNovoValor check in
    // descrever true.
    ligacoes.ValorFormulario = [](const QString &, const QString &) -> TDadoValorEvent {
        return [](TDado &, QString &, bool &) {};
    };
    ligacoes.Edit = [](const QString &nome) -> std::function<QString()> { return [nome] { return nome; }; };
    ContratoVocabulario::Configurar(editor, ligacoes);

    EXPECT_EQ(descrever(editor).toStdString(), QString::fromUtf8(fixtureEditor(QStringLiteral("vocabulario.txt"))).toStdString());
    int itens = 0;
    for (const TTela &tela : editor.Tela)
        itens += tela.Dados.Count();
    EXPECT_EQ(editor.Tela.Count(), 11);
    EXPECT_EQ(itens, 344);
}

// The template editor binds nothing: computed items and edit boxes merge an empty text.
TEST(ContratoVocabulario, UnboundItemsMergeEmpty)
{
    TEditor editor;
    ContratoVocabulario::Configurar(editor);
    // Only the part from # to # is replaced. The square brackets stay, so each empty value leaves
    // "[]" behind.
    const QString modelo = QStringLiteral("[#Outros 1 - Testemunha1#][#Outros 1 - Testemunha2 RG#]");
    EXPECT_EQ(editor.SubstituirDados(modelo, QStringLiteral("Outros"), QStringLiteral("1")), QStringLiteral("[][]"));
    // The columns come from the screen's own field list, and the single row is appended without
    // values. The screen is picked by position, so reordering the screens would break this test.
    MemoryRecords imovel(QStringLiteral("cdsImovel"), CamposDaTela(editor.Tela[4]));
    imovel.append({});
    editor.Tela[4].DataSet = &imovel;
    EXPECT_EQ(editor.SubstituirDados(QStringLiteral("[#Imovel 1 - Endereco, nr#]"), QStringLiteral("Imovel"),
                                     QStringLiteral("1")),
              QStringLiteral("[]"));
}

} // namespace
