/*
 * Fills the agency's record in memory, walks the set-up wizard over it and hands a picture of each
 * step to capturar, plus a second one of the last step. The record sits in the shared data set
 * cdsEmpresa, so the values are posted before the form is built and the pending changes are
 * cancelled after the last picture. The payment fields are set on the form's own controls instead.
 * Both images come from desenho, which turns a drawing function into encoded bytes for a field.
 */
#include "tests/client/shell/CapturasParametrizacao.h"

#include "client/admin/Parametrizacao.h"
#include "client/shell/ModulosCliente.h"
#include "platform/dataset/ClientDataSet.h"
#include "ui_Parametrizacao.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QTemporaryDir>

namespace {

// Draws on a white image in memory and returns it encoded as formato. The result of save() is not
// checked, so an unknown format would give an empty array and no error.
QByteArray desenho(const char *formato, const QSize &tamanho, const std::function<void(QPainter &)> &pintar)
{
    QImage imagem(tamanho, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and the drawings below cover just a part of it.
    imagem.fill(Qt::white);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    pintar(p);
    // The painter must let go of the image before it is saved.
    p.end();
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    imagem.save(&b, formato, 90);
    return bytes;
}

} // namespace

void ParametrizacaoCapturar(TSM &sm, ModulosCliente &modulos, const std::function<void(QWidget &, const QString &)> &capturar)
{
    ClientDataSet &empresa = modulos.DM().dataSet(QStringLiteral("cdsEmpresa"));
    // Opened only when closed, so rows that are already loaded are kept.
    if (!empresa.isActive())
        empresa.open();
    // The edit lasts from here to post() and takes in the list, the copied sale defaults and both
    // images.
    empresa.edit();
    // Field names with their values. The accented texts are UTF-8 literals, which QVariant turns
    // into QString; the field names are plain ASCII, so the loop can wrap them as Latin-1. A field
    // not listed keeps the value the record already has.
    const QList<QPair<const char *, QVariant>> valores{
        {"EMPRESAADMINISTRADORA", "Não"}, {"EMPRESAIMOBILIARIA", "Sim"}, {"EMPRESATFJ", "J"},
        {"EMPRESANOMERAZAO", "Imobiliária Horizonte Ltda"}, {"EMPRESAAPELIDOFANTASIA", "Horizonte Imóveis"},
        {"EMPRESACPFCNPJ", "11.222.333/0001-81"}, {"EMPRESACRECI", "J-04521"}, {"EMPRESAINSCRICAOMUNICIPAL", "0145872-3"},
        {"EMPRESACPFDIMOB", "529.982.247-25"}, {"EMPRESACEP", "80010-010"}, {"EMPRESAENDERECO", "Rua XV de Novembro"},
        {"EMPRESANUMERO", "1250"}, {"EMPRESACOMPLEMENTO", "Sala 804"}, {"EMPRESABAIRRO", "Centro"}, {"EMPRESACIDADE", "Curitiba"},
        {"EMPRESAUF", "PR"}, {"EMPRESAPAIS", "Brasil"}, {"EMPRESATELEFONE1", "(41) 3322-4455"}, {"EMPRESATELEFONE2", "(41) 99876-5432"},
        {"EMPRESAEMAIL", "contato@horizonteimoveis.com.br"}, {"EMPRESALOGOFORMATO", "Retângulo"},
        {"CODIGOPRECADASTRO", 1204}, {"CODIGOPROPRIETARIO", 388}, {"CODIGOINQUILINOCOMPRADOR", 927}, {"CODIGOCORRETOR", 14},
        {"CODIGOFIADORAVALISTA", 211}, {"CODIGOOUTROS", 35}, {"CODIGOIMOVEL", 1532}, {"CONTRATOLOCACAO", 642}, {"CONTRATOVENDA", 87},
        {"LOCACAOREAJUSTEAPOS", 12}, {"LOCACAOMULTA", 10}, {"LOCACAOMULTAAPOS", 1}, {"LOCACAOJUROS", 0.0333}, {"LOCACAOJUROSAPOS", 1},
        {"LOCACAOHONORARIO", 10}, {"LOCACAOHONORARIOAPOS", 30}, {"VIGENCIA", 30}, {"LOCACAODIASCONCEDIDO", 5},
        {"ATUALIZACAOMONETARIALOCACAO", "Sim"}, {"PERMITIRALTERARVALORLOCACAO", "Sim"}, {"VENDAREAJUSTEAPOS", 12}, {"VENDAMULTA", 2},
        {"VENDAMULTAAPOS", 1}, {"VENDAJUROS", 0.0333}, {"VENDAJUROSAPOS", 1}, {"VENDATAXAJUROS", 0.9}, {"RECIBOPREENCHERDATA", "Sim"},
        {"EXIBEPROPRIETARIORECIBO", "Sim"}, {"BOLETOEXIBIRNUMEROCONTRATO", "Sim"}, {"RELATORIOCAMINHO", "/srv/tavrel/relatorios"},
        {"ULTIMOACESSO", QDate(2026, 12, 14)}, {"TARIFABANCARIA", 3.5}, {"CORRETORNOTIFICARDIAS", 10}, {"PRECADASTRODISPONIBILIZARDIAS", 11},
        {"IMOVELFOTOLARGURA", 800}, {"IMOVELFOTOALTURA", 600}, {"IMOVELEXIBIRENDERECO", "Sim"}, {"IMOVELEXIBENOMEPROPRIETARIO", "Sim"},
        {"AVULSOMULTA", 2}, {"AVULSOMULTAAPOS", 1}, {"AVULSOJUROS", 0.0333}, {"AVULSOJUROSAPOS", 1}, {"INTENSIDADE", 180},
        {"EMAILNOMEEXIBICAO", "Horizonte Imóveis"}, {"EMAILEXIBICAO", "contato@horizonteimoveis.com.br"},
        {"EMAILSERVIDORSMTP", "smtp.horizonteimoveis.com.br"}, {"EMAILSERVIDORUSUARIO", "contato@horizonteimoveis.com.br"},
        {"EMAILSERVIDORSENHA", "segredo"}, {"EMAILRECEBERCOPIA", "gerencia@horizonteimoveis.com.br"},
        {"SITEDOMINIO", "www.horizonteimoveis.com.br"}, {"SITERESOLUCAOLARGURA", 1280}, {"SITERESOLUCAOALTURA", 720},
        {"IMOVELDESTAQUETOTAL", 12}, {"IMOVELDESCRICAOSITELIMITE", 400}, {"SITEFTPUSUARIO", "horizonte"}, {"SITEFTPSENHA", "segredo"},
        {"SITEFTPCAMINHOFOTO", "/public_html/fotos"}, {"SITEBANCODADOSHOST", "db.horizonteimoveis.com.br"},
        {"SITEBANCODADOSNOME", "horizonte_site"}, {"SITEBANCODADOSUSUARIO", "site"}, {"SITEBOLETOLIBERARDIASANTES", 10},
        {"SITEBOLETOBLOQUEARVENCIDO", 60}, {"SITEINFORMERENDIMENTOSEXIBIR", "Sim"},
    };
    for (const auto &[campo, valor] : valores)
        empresa.setValue(QLatin1String(campo), valor);
    // The sale defaults follow the rental ones the agency already has.
    for (const char *sufixo : {"_INDICEREAJUSTE_ID", "_DEPARTAMENTO_ID", "_PLANOCONTA_ID", "_COMISSAO_PLANOCONTA_ID"})
        empresa.setValue(QStringLiteral("VENDA") + QLatin1String(sufixo), empresa.value(QStringLiteral("LOCACAO") + QLatin1String(sufixo)));
    // The triangle spans x 14 to 86 and the text box runs from 98 to 298, inside the width of 303.
    empresa.setValue(QStringLiteral("EMPRESALOGO"), desenho("JPG", {303, 86}, [](QPainter &p) {
                         p.setBrush(QColor(0x1f, 0x4e, 0x8c));
                         p.setPen(Qt::NoPen);
                         p.drawPolygon(QPolygon({{14, 70}, {50, 20}, {86, 70}}));
                         p.setPen(QColor(0x1f, 0x4e, 0x8c));
                         QFont f(QStringLiteral("DejaVu Sans"), 22, QFont::Bold);
                         p.setFont(f);
                         p.drawText(QRect(98, 10, 200, 66), Qt::AlignVCenter, QStringLiteral("Horizonte"));
                     }));
    empresa.setValue(QStringLiteral("MARCADAGUA"), desenho("BMP", {300, 120}, [](QPainter &p) {
                         p.setPen(QColor(0x9a, 0x9a, 0x9a));
                         p.setFont(QFont(QStringLiteral("DejaVu Sans"), 26, QFont::Bold));
                         p.drawText(QRect(0, 0, 300, 120), Qt::AlignCenter, QStringLiteral("HORIZONTE"));
                     }));
    // Ends the edit but leaves the changes pending, which is what lets cancelUpdates() drop them
    // later.
    empresa.post();

    TfrmParametrizacao form(sm, modulos);
    form.show();
    QApplication::processEvents();
    auto &ui = form.controles();
    ui.txtPagSeguroEmail->setText(QStringLiteral("financeiro@horizonteimoveis.com.br"));
    ui.cbPagSeguroHabilitar->setChecked(true);
    ui.txtPagSeguroToken->setText(QStringLiteral("*****"));
    ui.txtPagSeguroTaxaJurosVisual->setText(QStringLiteral("3,99"));
    // setText() does not emit editingFinished, so the signal is sent by hand for the form to treat
    // the rate as typed.
    emit ui.txtPagSeguroTaxaJurosVisual->editingFinished();
    // The number in the file name is the loop's count, padded to two digits (1 gives 01), not a
    // page read from the form. A page that refused to advance would be captured again under the
    // next number, so the values above must let the steps pass.
    for (int passo = 1; passo <= 11; ++passo) {
        QApplication::processEvents();
        capturar(form, QStringLiteral("parametrizacao-%1.png").arg(passo, 2, 10, QLatin1Char('0')));
        // Step 11 is pictured twice: as it opens, then with PagSeguro chosen, once the events
        // queued by that choice have run.
        if (passo == 11) {
            ui.cbIntegracaoSite->setCurrentText(QStringLiteral("PagSeguro"));
            QApplication::processEvents();
            capturar(form, QStringLiteral("parametrizacao-11-pagseguro.png"));
        }
        ui.btnAvancar->click();
    }
    // The screenshots change nothing: the agency stays as it was.
    empresa.cancelUpdates();
    // The form is on the stack, so Qt must not delete it. hide() sends no close event, so the form
    // gets no chance to react as it could to close().
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    form.hide();
}
