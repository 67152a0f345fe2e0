// The property search filled from a lead's interest profile: the lead form hands the inputs by the
// open-forms operation "TfrmPesquisaImovel.PerfilPesquisar" (a map, see the keys below), then the
// search shows on its values page and also asks the partner networks once painted.
#include "client/property/PesquisaImovel.h"

#include "ui_PesquisaImovel.h"
#include "client/shell/FormulariosAbertos.h"
#include "platform/core/BrFormat.h"
#include "platform/core/Currency.h"
#include "platform/ui/DataWidgets.h"

#include <QListWidget>

// The handler holds the form by reference, so the operation may run only while the form exists.
void PesquisaImovelPerfilRegistrar(TfrmPesquisaImovel &f)
{
    FormulariosAbertos::Registrar(&f, QStringLiteral("TfrmPesquisaImovel.PerfilPesquisar"), [&f](const QVariantList &a) {
        const QVariantMap m = a.value(0).toMap();
        Ui::TfrmPesquisaImovel &ui = f.ui();
        // The old result is closed before the inputs change, so its rows do not stand beside
        // criteria they do not match.
        f.Resultado().close();
        // The first six types follow the profile; "Box" stays as it was.
        const QVariantList tipos = m.value(QStringLiteral("Tipos")).toList();
        // Both ends are checked: a shorter list leaves the remaining types as they are, and a
        // longer one is cut at the number of boxes.
        for (int i = 0; i < tipos.size() && i < ui.ckbTipoImovel->count(); ++i)
            ui.ckbTipoImovel->item(i)->setCheckState(tipos.at(i).toBool() ? Qt::Checked : Qt::Unchecked);
        // A false or absent flag does not tick the two options; it leaves them as they were.
        if (m.value(QStringLiteral("SomenteVendaLocacaoDesmarcar")).toBool()) {
            f.OpcaoDefinir(OpcaoPesquisa::SomenteVenda, false);
            f.OpcaoDefinir(OpcaoPesquisa::SomenteLocacao, false);
        }
        const std::pair<const char *, DbCurrencyEdit *> valores[] = {{"VendaMinimo", ui.txtVendaMin},
                                                                     {"VendaMaximo", ui.txtVendaMax},
                                                                     {"LocacaoMinimo", ui.txtLocacaoMin},
                                                                     {"LocacaoMaximo", ui.txtLocacaoMax}};
        // An absent key keeps the amount already in the box, and a number that Currency cannot
        // hold becomes zero.
        for (const auto &[chave, caixa] : valores)
            if (m.contains(QLatin1String(chave)))
                caixa->setValor(QVariant::fromValue(Currency::fromDouble(m.value(QLatin1String(chave)).toDouble()).value_or(Currency())));
        const std::pair<const char *, QLineEdit *> textos[] = {
            {"Dormitorios", ui.txtDormitorios},     {"Suites", ui.txtSuites},         {"Banheiros", ui.txtBanheiros},
            {"Vagas", ui.txtVagas},                 {"TerrenoMinimo", ui.txtTotalMin}, {"TerrenoMaximo", ui.txtTotalMax},
            {"ConstruidaMinimo", ui.txtConstruidaMin}, {"ConstruidaMaximo", ui.txtConstruidaMax},
            {"UtilMinimo", ui.txtUtilMin},          {"UtilMaximo", ui.txtUtilMax}};
        // Unlike the amounts, an absent key empties its box.
        for (const auto &[chave, caixa] : textos)
            caixa->setText(m.value(QLatin1String(chave)).toString());
        f.OpcaoDefinir(OpcaoPesquisa::Disponivel, true);
        f.OpcaoDefinir(OpcaoPesquisa::Reservado, false);
        f.OpcaoDefinir(OpcaoPesquisa::Inativo, false);
        ui.cboxSubTipo->setCurrentIndex(-1);
        // The row is chosen first, its click handler then prepares the screen for it, and the text
        // goes in last so that the handler cannot undo it. The text may hold several districts
        // parted by semicolons, which the SQL side splits.
        ui.lbProcurarPor->setCurrentRow(ProcurarPor::Bairro);
        f.lbProcurarPorClick();
        ui.ComboBoxPesquisa->setEditText(m.value(QStringLiteral("Bairros")).toString());
        ui.pcOpcoes->setCurrentWidget(ui.tsValores);
        // Set before exec, which returns once the search has closed.
        f.PesquisaRedeAbrirAfterShow = true;
        f.exec();
        return QVariant();
    });
}
