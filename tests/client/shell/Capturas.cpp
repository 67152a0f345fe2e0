// Screenshots of the client's windows for people to look at: a new installation in a temporary
// folder (its own TavrelServidor and database), the first user's login, the obliged password change,
// the splash and the main window. Run under a display (Xvfb): tavrel_capturas <output folder>
// <TavrelServidor>.
#include "tests/client/shell/CapturasAjuda.h"
#include "tests/client/shell/CapturasParametrizacao.h"
#include "tests/client/shell/CapturasAvisos.h"
#include "tests/client/shell/CapturasAdministracaoLocacao.h"
#include "tests/client/shell/CapturasEventosLocacao.h"
#include "tests/client/shell/CapturasLocacao.h"
#include "tests/client/shell/CapturasFinanceiro.h"
#include "tests/client/shell/CapturasPagar.h"
#include "tests/client/shell/CapturasAdministracaoVenda.h"
#include "tests/client/shell/CapturasVenda.h"
#include "tests/client/shell/Roteiro.h"

#include "client/controls/XPMenuBar.h"
#include "client/editors/EditorDeImagem.h"
#include "client/editors/MelroHtmlEditor.h"
#include "client/search/PesquisaPadrao.h"
#include "client/sales/FinanciamentoSimulacao.h"
#include "ui_FinanciamentoSimulacao.h"
#include "client/network/RedeParceiro.h"
#include "client/property/PesquisaImovel.h"
#include "client/property/PesquisaRedeImovel.h"
#include "client/shell/Globais.h"
#include "client/shell/ServidorProxy.h"
#include "ui_PesquisaImovel.h"
#include "ui_RedeParceiro.h"
#include "client/shell/TSM.h"
#include "ui_MelroHtmlEditor.h"
#include "ui_PesquisaPadrao.h"
#include "client/shell/AplicacaoAmbiente.h"
#include "client/shell/AtualizacaoAguardar.h"
#include "client/shell/BancoDadosAtualizar.h"
#include "client/shell/Login.h"
#include "client/areas/AreasCliente.h"
#include "client/shell/Principal.h"
#include "client/shell/ProgramaCliente.h"
#include "client/shell/SenhaAlterar.h"
#include "client/shell/Splash.h"
#include "platform/core/ScriptedPrompts.h"
#include "platform/ui/ActionGuard.h"
#include "server/shared/ArquivoIni.h"
#include "tests/support/FreePort.h"
#include "ui_Login.h"
#include "ui_SenhaAlterar.h"

#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QRadioButton>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

// Set once by main() before the first picture. It is kept here because capturar() is handed to the
// other capture functions as a callback that takes only a window and a file name.
QString saida;

// Copies the window's rectangle from the primary screen instead of rendering the widget. Whatever
// lies over the window is in the picture too, and the menu picture relies on that; the window must
// therefore be shown, on that screen and uncovered. A picture that cannot be saved is reported and
// the run goes on.
void capturar(QWidget &janela, const QString &nome)
{
    // Let the window be mapped and painted (a shaped window paints after its mask is set).
    QEventLoop espera;
    // Events keep running during these 300 ms, so timers and other handlers of the program can
    // fire in the middle of a capture.
    QTimer::singleShot(300, &espera, &QEventLoop::quit);
    espera.exec();
    // The frame's rectangle includes the title bar and borders that the window manager adds.
    const QRect area = janela.frameGeometry();
    const QPixmap imagem = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    const QString arquivo = QDir(saida).filePath(nome);
    if (!imagem.save(arquivo))
        std::fprintf(stderr, "Não foi possível gravar %s\n", qPrintable(arquivo));
    else
        std::fprintf(stderr, "%s\n", qPrintable(arquivo));
}

// A landscape photo: sky, hills and a house.
QImage paisagem()
{
    // Drawn in code, so the photo cutter has a picture to work on without an image file beside the
    // program.
    QImage foto(1300, 850, QImage::Format_RGB32);
    QPainter p(&foto);
    // The gradient ends at y 520, about where the hills begin. Below that the last colour simply
    // continues.
    QLinearGradient ceu(0, 0, 0, 520);
    ceu.setColorAt(0, QColor(0x6f, 0xa8, 0xdc));
    ceu.setColorAt(1, QColor(0xd8, 0xec, 0xf8));
    p.fillRect(foto.rect(), ceu);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x5d, 0x9b, 0x4a));
    p.setPen(Qt::NoPen);
    // Both ellipses reach far below the picture's 850 pixels, so only their tops show, as hills
    // rising to y 480 and 520. The green strip from y 640 then makes the level ground.
    p.drawEllipse(QRectF(-300, 480, 1200, 700));
    p.drawEllipse(QRectF(500, 520, 1200, 700));
    p.fillRect(QRect(0, 640, 1300, 210), QColor(0x4a, 0x86, 0x3b));
    // The house is painted from back to front: wall, roof, door, windows. The roof spans x 490 to
    // 870 over a wall from 520 to 840, so it juts out 30 pixels on each side, and its base at y
    // 430 covers the wall's top edge at 420.
    p.fillRect(QRect(520, 420, 320, 240), QColor(0xf2, 0xe6, 0xd0));
    p.setBrush(QColor(0xa8, 0x44, 0x32));
    p.drawPolygon(QPolygon({QPoint(490, 430), QPoint(680, 300), QPoint(870, 430)}));
    p.fillRect(QRect(650, 540, 60, 120), QColor(0x7a, 0x4e, 0x2c));
    p.fillRect(QRect(560, 480, 60, 50), QColor(0x9c, 0xc8, 0xe8));
    p.fillRect(QRect(740, 480, 60, 50), QColor(0x9c, 0xc8, 0xe8));
    return foto;
}

// The dialogs that need no server: the photo cutter and the HTML editor's three pages.
void dialogosCapturar()
{
    {
        // The block destroys the photo cutter before the HTML editor opens, so it cannot end up in
        // that one's pictures.
        TfrmEditorDeImagem editor;
        editor.FotoDefinir(paisagem());
        editor.show();
        capturar(editor, QStringLiteral("editor-imagem.png"));
    }
    TfrmMelroHtmlEditor editor;
    editor.DominioCss = QStringLiteral("imobiliariahorizonte.com.br");
    editor.HtmlCodigoDefinir(QStringLiteral(
        "<h2>Casa térrea no Jardim Botânico</h2>\n"
        "<p>Casa com <b>3 dormitórios</b> (1 suíte), sala para dois ambientes e <i>quintal amplo</i>.</p>\n"
        "<ul>\n<li>Churrasqueira</li>\n<li>Garagem para 2 carros</li>\n<li>Aquecimento solar</li>\n</ul>\n"
        "<table border=\"1\">\n<tbody>\n<tr><td>Área construída</td><td>180 m²</td></tr>\n"
        "<tr><td>Terreno</td><td>360 m²</td></tr>\n</tbody>\n</table>\n"
        "<p>Veja <a href=\"https://www.imobiliariahorizonte.com.br/imovel/1024\" target=\"_blank\">todas as fotos</a>.</p>"));
    // A fixed size and place give the pictures of the three pages the same framing.
    editor.resize(920, 620);
    editor.move(0, 0);
    editor.show();
    capturar(editor, QStringLiteral("html-editar.png"));
    // Index 1 is the page with the HTML code and index 2 the preview; the editing page is the one
    // shown first.
    editor.ui().pagerHtmlEditor->setCurrentIndex(1);
    capturar(editor, QStringLiteral("html-codigo.png"));
    editor.ui().pagerHtmlEditor->setCurrentIndex(2);
    // The web view makes the window native: it is placed again where it was.
    editor.move(0, 0);
    editor.resize(920, 620);
    // The preview loads in the background, so it gets 2.5 seconds of running events before
    // capturar() adds its own wait.
    QEventLoop carga;
    QTimer::singleShot(2500, &carga, &QEventLoop::quit);
    carga.exec();
    capturar(editor, QStringLiteral("html-visualizar.png"));
    editor.HtmlCodigoDataSet = nullptr;
}

// The financing simulator: a 300.000,00 apartment in 360 months at 0,9 %, SAC then PRICE.
void simulacaoCapturar()
{
    TfrmFinanciamentoSimulacao simulacao;
    simulacao.move(0, 0);
    simulacao.show();
    // The rate and the term go in as a user would type them, with a decimal comma. The amount is
    // parsed from Brazilian text, and its result is dereferenced without a test because the
    // literal is a valid amount.
    simulacao.SimularSAC(QStringLiteral("0,9"), QStringLiteral("360"), QVariant::fromValue(*Currency::fromBrText(QStringLiteral("300.000,00"))));
    capturar(simulacao, QStringLiteral("simulacao-sac.png"));
    // Clicked with no new input, so it works on the figures the SAC simulation left in the window.
    // The two pictures have to be taken in this order.
    simulacao.ui().btnPriceSimular->click();
    capturar(simulacao, QStringLiteral("simulacao-price.png"));
}

// About thirty people of an agency, for the person search.
void pessoasInserir(TSM &sm)
{
    // The names go into SQL text. An apostrophe, as in D'Ávila, is doubled by inserir() before it
    // gets there.
    const char *const proprietarios[] = {"Ana Beatriz Souza", "Antônio Carlos Pereira", "Carlos Eduardo D'Ávila", "Cláudia Ramos Teixeira",
                                        "Eduardo Martins Lopes", "Fernanda Oliveira Costa", "Helena Cristina Moura", "João Batista Ferreira",
                                        "Márcia Regina Alves", "Roberto Nogueira Filho", "Sílvia Helena Prado", "Construtora Horizonte Ltda"};
    const char *const inquilinos[] = {"Ana Paula Rodrigues", "Bruno Henrique Lima", "Camila Fernandes", "Diego Alves Santos",
                                      "Juliana Castro Mendes", "Marcos Vinícius Rocha", "Patrícia Gomes", "Rafael Augusto Dias"};
    const char *const fiadores[] = {"Gustavo Pires Barbosa", "Luciana Maria Cardoso", "Otávio Ribeiro"};
    const char *const corretores[] = {"Renata Corretora", "Paulo Sérgio Vidal", "Tiago Monteiro"};
    // The % in the first name is followed by a space, so the later arg() calls do not take it for
    // a place marker. A digit straight after it would be replaced.
    const char *const outros[] = {"50% Imóveis Administradora", "Seguradora Paraná S.A.", "Cartório do 3º Ofício"};
    const char *const bairros[] = {"Batel", "Centro", "Água Verde", "Jardim Botânico", "Bigorrilho", "Portão"};
    // One sequence runs through the five tables: owners get 101 to 112, tenants 113 to 120,
    // guarantors 121 to 123, agents 124 to 126 and the others 127 to 129.
    int id = 100;
    const auto inserir = [&](const char *tabela, const char *nome, bool inativo) {
        ++id;
        // Each arg() fills the lowest marker left, wherever it occurs, so %2 gives the id, the
        // code and part of the postcode at once. For the first owner, id 101, the district is
        // bairros[101 % 6], that is entry 5, Portão; the house number is 300 + 707 = 1007 and the
        // document 201.301.401-21.
        sm.Utils().ExecutarQuery(QStringLiteral("INSERT INTO %1 (id, codigo, nomerazao, apelidofantasia, endereco, cidade, bairro, cep,"
                                                " telefone1, email1, cpfcnpj, inativo) VALUES (%2, %2, '%3', '%4', 'Rua %5, %6',"
                                                " 'Curitiba', '%5', '80%2-100', '(41) 3%6-2020', '%7@email.com.br', '%8', '%9')")
                                     .arg(QLatin1String(tabela))
                                     .arg(id)
                                     .arg(QString::fromUtf8(nome).replace(QLatin1Char('\''), QStringLiteral("''")))
                                     .arg(QString::fromUtf8(nome).section(QLatin1Char(' '), 0, 0))
                                     .arg(QString::fromUtf8(bairros[id % 6]))
                                     .arg(300 + id * 7)
                                     .arg(QString::fromUtf8(nome).section(QLatin1Char(' '), 0, 0).toLower().replace(QLatin1Char('%'), QString()))
                                     .arg(QStringLiteral("%1.%2.%3-%4").arg(100 + id).arg(200 + id).arg(300 + id).arg(id % 90 + 10))
                                     .arg(inativo ? QStringLiteral("Sim") : QStringLiteral("Não")));
    };
    for (const char *n : proprietarios)
        inserir("proprietarios", n, false);
    for (const char *n : inquilinos)
        inserir("inquilinocompradors", n, false);
    for (const char *n : fiadores)
        inserir("fiadoravalistas", n, false);
    for (const char *n : corretores)
        inserir("corretors", n, false);
    // Compares addresses, not text: it is true for the third entry of the array alone, so that one
    // person is stored as inactive.
    for (const char *n : outros)
        inserir("outros", n, n == outros[2]);
    // inserir() writes the same columns into all five tables, so this one, set for the owners
    // alone, is filled afterwards.
    sm.Utils().ExecutarQuery(QStringLiteral("UPDATE proprietarios SET confidencial = 'Não'"));
}

// The person search as the owners' register and the composer open it.
void pesquisaCapturar(TSM &sm, ModulosCliente &modulos, QWidget &principal)
{
    // Run once, before the loop. A second run would insert the same ids again.
    pessoasInserir(sm);
    const struct {
        const char *tela;
        const char *texto;
        const char *arquivo;
    } modos[] = {{"Proprietario", "", "pesquisa-proprietario.png"}, {"EnviarEmail", "a", "pesquisa-email.png"}};
    for (const auto &m : modos) {
        // A static member that tells the search which screen it serves, so it is set before each
        // window is built. Otherwise the second search would still carry the first one's value.
        TfrmPesquisaPadrao::PesquisaPadraoTela = QLatin1String(m.tela);
        TfrmPesquisaPadrao pesquisa(sm, modulos, &principal);
        pesquisa.show();
        pesquisa.ui().txtBusca->setText(QString::fromUtf8(m.texto));
        pesquisa.btnPesquisarClick();
        capturar(pesquisa, QLatin1String(m.arquivo));
        // Closes this search before the next one opens in its place.
        pesquisa.reject();
    }
}

// Some twenty properties of the agency, of every kind, with a rental and a reservation.
void imoveisInserir(TSM &sm)
{
    // The rows are filled by position, so a new field needs a value at the same place in each of
    // them. A price of 0 means the property is not offered that way.
    const struct {
        const char *tipoEndereco, *endereco, *numero, *complemento, *bairro, *tipo;
        int venda, locacao, area, dormitorios, suites, vagas;
        const char *status, *sinalizacao, *fiador, *seguro, *deposito;
    } imoveis[] = {
        {"Rua", "Comendador Araújo", "510", "Apto 1203", "Batel", "Apartamento", 890000, 4200, 142, 3, 1, 2, "Disponível", "Liberado", "Sim", "Sim", "Sim"},
        {"Avenida", "Sete de Setembro", "4211", "Apto 81", "Água Verde", "Apartamento", 640000, 3100, 98, 3, 1, 1, "Disponível", "Com Restrição", "Sim", "Não", "Sim"},
        {"Rua", "Padre Anchieta", "1290", "", "Bigorrilho", "Casa", 1250000, 0, 260, 4, 2, 3, "Disponível", "Impedido", "Não", "Não", "Não"},
        {"Alameda", "Dom Pedro II", "88", "Sala 4", "Batel", "Comercial", 0, 5800, 75, 0, 0, 1, "Disponível", "", "Sim", "Não", "Não"},
        {"Rua", "Bento Viana", "1001", "Apto 302", "Água Verde", "Apartamento", 520000, 2500, 84, 2, 1, 1, "Reservado", "Liberado", "Sim", "Sim", "Não"},
        {"Rua", "Fernando Simas", "705", "", "Bigorrilho", "Casa", 980000, 5200, 210, 3, 1, 2, "Disponível", "Com Restrição", "Não", "Sim", "Não"},
        {"Avenida", "Visconde de Guarapuava", "3540", "Apto 64", "Centro", "Apartamento", 410000, 1900, 68, 2, 0, 1, "Disponível", "Liberado", "Sim", "Sim", "Sim"},
        {"Rua", "XV de Novembro", "1100", "Loja 2", "Centro", "Comercial", 760000, 7400, 120, 0, 0, 0, "Disponível", "Impedido", "Sim", "Não", "Sim"},
        {"Rua", "Jacarezinho", "240", "", "Jardim Botânico", "Terreno", 350000, 0, 0, 0, 0, 0, "Disponível", "", "Não", "Não", "Não"},
        {"Rua", "Desembargador Motta", "1600", "Apto 1501", "Bigorrilho", "Apartamento", 1100000, 6500, 176, 4, 3, 3, "Pendente", "", "Não", "Não", "Não"},
        {"Rua", "Brigadeiro Franco", "2300", "", "Centro", "Casa", 720000, 3900, 150, 3, 1, 2, "Disponível", "Liberado", "Não", "Sim", "Sim"},
        {"Avenida", "República Argentina", "1930", "Apto 12", "Portão", "Flat", 290000, 1800, 42, 1, 0, 1, "Disponível", "Com Restrição", "Sim", "Não", "Não"},
        {"Rua", "Capitão Souza Franco", "460", "Box 17", "Bigorrilho", "Box", 45000, 250, 12, 0, 0, 1, "Disponível", "", "Não", "Não", "Sim"},
        {"Rua", "Itupava", "1299", "Apto 405", "Jardim Botânico", "Apartamento", 480000, 2300, 80, 2, 1, 1, "Disponível", "Liberado", "Sim", "Sim", "Sim"},
        {"Estrada", "da Graciosa", "km 12", "", "Portão", "Rural", 1600000, 0, 48000, 5, 2, 6, "Disponível", "Com Restrição", "Não", "Não", "Não"},
        {"Rua", "Martim Afonso", "2600", "Apto 21", "Bigorrilho", "Apartamento", 0, 2900, 90, 2, 1, 1, "Alugado", "", "Sim", "Não", "Sim"},
    };
    // Every property below points to this subtype by its id, whatever its own type, so it goes in
    // first.
    sm.Utils().ExecutarQuery(QStringLiteral("INSERT INTO imovel_subtipos (id, subtipo, tipo) VALUES (1, 'Padrão', 'Apartamento')"));
    int id = 0;
    for (const auto &i : imoveis) {
        ++id;
        // Price per square metre with two decimals and a point, as SQL wants it. The first
        // property gives 890000 / 142 = 6267.61 for sale and 4200 / 142 = 29.58 for rent. Without
        // a price or an area the result is "0", which also spares the plot of land, with area 0, a
        // division by zero.
        const auto m2 = [&](int valor) { return i.area > 0 && valor > 0 ? QString::number(double(valor) / i.area, 'f', 2) : QStringLiteral("0"); };
        // The markers run from %1 to %23 and the arg() calls must keep to that order, as each
        // fills the lowest ones left. The last two are derived from the prices: the Bigorrilho
        // house with a rent of 0 is stored with venda 'Sim' and locacao 'Não'.
        sm.Utils().ExecutarQuery(
            QStringLiteral("INSERT INTO imovels (id, codigo, imovel_subtipo_id, tipoendereco, endereco, numero, complemento, bairro, cidade,"
                           " uf, pais, cep, tipo, terrenoladoesquerdo, terrenoladodireito, terrenototalm2, construida, valorvenda,"
                           " valorlocacao, valorvendam2, valorlocacaom2, dormitorio, suite, vaga, status, inativo, temporada,"
                           " financiamentosinalizacao, fiador, opcaosf, deposito, venda, locacao) VALUES (%1, %2, 1, '%3', '%4', '%5',"
                           " '%6', '%7', 'Curitiba', 'PR', 'Brasil', '80%1-000', '%8', 10, 20, 200, %9, %10, %11, %12, %13, %14, %15,"
                           " %16, '%17', 'Não', 'Sim', '%18', '%19', '%20', '%21', '%22', '%23')")
                .arg(id)
                .arg(1000 + id)
                .arg(QString::fromUtf8(i.tipoEndereco), QString::fromUtf8(i.endereco), QString::fromUtf8(i.numero),
                     QString::fromUtf8(i.complemento), QString::fromUtf8(i.bairro), QString::fromUtf8(i.tipo))
                .arg(i.area)
                .arg(i.venda)
                .arg(i.locacao)
                .arg(m2(i.venda), m2(i.locacao))
                .arg(i.dormitorios)
                .arg(i.suites)
                .arg(i.vagas)
                .arg(QString::fromUtf8(i.status), QString::fromUtf8(i.sinalizacao), QString::fromUtf8(i.fiador),
                     QString::fromUtf8(i.seguro), QString::fromUtf8(i.deposito), i.venda > 0 ? QStringLiteral("Sim") : QStringLiteral("Não"),
                     i.locacao > 0 ? QStringLiteral("Sim") : QStringLiteral("Não")));
    }
    // The first property's calendar: a season let this month, a reservation and a repair next month.
    const QDate hoje = QDate::currentDate();
    // The entries below count from the first of the current month, so the calendars have something
    // to show whenever the program runs. The rental covers days 4 to 13 of this month; the
    // reservation covers days 7 to 10 of the next month and the repair days 20 to 24.
    const QDate mes(hoje.year(), hoje.month(), 1);
    // Firebird, the database of this local installation, reads a date written with points as day,
    // month, year.
    const auto data = [](const QDate &d) { return d.toString(QStringLiteral("dd.MM.yyyy")); };
    // The start date stands in three columns through the repeated %1: the contract's date, the
    // first due date and the date it takes effect.
    sm.Utils().ExecutarQuery(QStringLiteral("INSERT INTO locacaos (id, imovel_id, indicereajuste_id, datacontrato, valorlocacao, vencto1aluguel,"
                                            " vigencia, tipogarantia, datavigorar, datacontratofinal) VALUES (1, 1, 1, '%1', 4200, '%1', 1,"
                                            " 'Fiador', '%1', '%2')")
                                 .arg(data(mes.addDays(3)), data(mes.addDays(12))));
    sm.Utils().ExecutarQuery(QStringLiteral("INSERT INTO reservas (id, imovel_id, interesse, temporadade, temporadaate) VALUES (1, 1,"
                                            " 'Temporada', '%1', '%2')")
                                 .arg(data(mes.addMonths(1).addDays(6)), data(mes.addMonths(1).addDays(9))));
    sm.Utils().ExecutarQuery(QStringLiteral("INSERT INTO imovel_indisponibilidades (id, imovel_id, datainicio, datafim) VALUES (1, 1, '%1', '%2')")
                                 .arg(data(mes.addMonths(1).addDays(19)), data(mes.addMonths(1).addDays(23))));
}

// The property search with its colours and legend, its expanded view with the calendars, the
// networks' popup and a partner agency's card.
void imovelPesquisaCapturar(TSM &sm, ModulosCliente &modulos, QWidget &principal)
{
    imoveisInserir(sm);
    TfrmPesquisaImovel pesquisa(sm, modulos, &principal);
    pesquisa.show();
    Ui::TfrmPesquisaImovel &ui = pesquisa.ui();
    ui.lbProcurarPor->setCurrentRow(ProcurarPor::Cidade);
    ui.ComboBoxPesquisa->setEditText(QStringLiteral("Curitiba"));
    pesquisa.OpcaoDefinir(OpcaoPesquisa::Disponivel, false); // every status, the pending one too
    pesquisa.btnPesquisarClick();
    // The legend appears while the pointer is over its label. Sending the enter event by hand
    // opens it without moving the real pointer, and the leave event after the picture closes it
    // again, so it does not cover the next one.
    QEvent entrada(QEvent::Enter);
    QCoreApplication::sendEvent(ui.lblPesquisaLegendaExibir, &entrada);
    capturar(pesquisa, QStringLiteral("pesquisa-imovel.png"));
    QEvent saidaLegenda(QEvent::Leave);
    QCoreApplication::sendEvent(ui.lblPesquisaLegendaExibir, &saidaLegenda);

    // Free in two months' time; the calendars show the first property's rental and reservation.
    ui.lbProcurarPor->setCurrentRow(ProcurarPor::Disponibilidade);
    pesquisa.OpcaoDefinir(OpcaoPesquisa::Temporada, false);
    const QDate hoje = QDate::currentDate();
    // The period is days 1 to 7 of the month after next, later than all entries made for the first
    // property. It is therefore found as free, while the calendars still show why it is taken
    // earlier.
    const QDate periodo = QDate(hoje.year(), hoje.month(), 1).addMonths(2);
    ui.dtpPeriodoDe->setDate(periodo);
    ui.dtpPeriodoAte->setDate(periodo.addDays(6));
    pesquisa.btnPesquisarClick();
    // Makes property 1 the current row, since it is the one with a rental, a reservation and a
    // repair to show.
    pesquisa.Resultado().locate(QStringLiteral("IMOVEL_ID"), {1});
    capturar(pesquisa, QStringLiteral("pesquisa-imovel-disponibilidade.png"));
    pesquisa.btnExpandirRecolherClick();

    // The popup as a cloud agency in three networks sees it after a search.
    TPesquisaRedeImovel &redes = pesquisa.PesquisaRedes();
    redes.ContaLogada = QStringLiteral("horizonte");
    // Pairs of a network and its number of properties, separated by semicolons. The 16 under the
    // agency's own account matches the properties inserted above, so it should change with that
    // table; the last network shows how a count of zero looks.
    redes.Totais = QStringLiteral("horizonte:16;Rede Litoral Paranaense:42;Rede Serra Gaúcha:7;Rede Centro-Sul:0");
    redes.PosicaoDefinir(ui.lblProcurarPor);
    redes.Exibir();
    capturar(redes, QStringLiteral("redes-pesquisa.png"));
    redes.hide();

    // A partner's card, its logo already in the cache.
    QTemporaryDir cache;
    // The logo is saved under the name the cache gives for id 11, the same id GetLogoTipo() asks
    // for below, so the two must stay equal. The card is declared after the cache and its folder
    // and is therefore destroyed before them.
    LogotipoCache logos(cache.path(), {});
    QImage logo(110, 40, QImage::Format_RGB32);
    logo.fill(QColor(0x1f, 0x4e, 0x79));
    QPainter p(&logo);
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("Arial"), 13, QFont::Bold));
    p.drawText(logo.rect(), Qt::AlignCenter, QStringLiteral("LITORAL"));
    // The painter has to let go of the image before it is saved.
    p.end();
    // The format is named, so it does not depend on the extension of the cached file.
    logo.save(logos.Arquivo(11), "JPEG");
    TfrmRedeParceiro cartao(logos);
    cartao.ui().lblTitulo->setText(QStringLiteral("Este imóvel pertence a Rede Litoral Paranaense"));
    cartao.ui().lblParceiroNome->setText(QStringLiteral("Litoral Imóveis Ltda"));
    cartao.ui().lblParceiroContato->setText(QStringLiteral("(41) 3456-7890"));
    cartao.ui().lblParceiroCodigo->setText(QStringLiteral("Código do anunciante: 4512"));
    cartao.ui().btnProposta->setText(QStringLiteral("Fazer negócio"));
    cartao.ui().btnProposta->setIcon(cartao.imgList(0));
    cartao.GetLogoTipo(11, QStringLiteral("litoral"));
    cartao.PosicaoDefinir(ui.lblProcurarPor);
    cartao.show();
    capturar(cartao, QStringLiteral("rede-parceiro.png"));
    pesquisa.reject();
}

} // namespace

// Prepares a throwaway installation, captures the windows that need no server, then runs the real
// program and drives it from outside. The hooks registered with QuandoAparecer() act as each
// window opens and must be in place before Executar(), which returns only when the program ends.
// The result is 2 when an argument is missing and otherwise the program's own code.
int main(int argc, char *argv[])
{
    // The HTML editor's preview is a web page; as root the web engine runs without its sandbox.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Qt accepts this attribute only before the application object exists, and the web engine
    // needs it for its view.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    GuardedApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(TAVREL_VERSAO_PROGRAMA));
    // As the program shows them: the toolkit's Portuguese texts and the program's icon.
    AplicacaoAmbiente::TraducoesCarregar(app);
    AplicacaoAmbiente::IconeDefinir();
    if (argc < 3) {
        std::fprintf(stderr, "uso: tavrel_capturas <pasta de saída> <TavrelServidor>\n");
        return 2;
    }
    saida = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(saida);
    // Removed with everything in it at the end. It is declared before programa, so it is destroyed
    // after it, once the program no longer uses the folder.
    QTemporaryDir pasta;
    const QString servidor = QDir(pasta.path()).filePath(QStringLiteral("TavrelServidor"));
    // The server runs from a copy beside its own Tavrel.ini, so the original's folder is left
    // untouched. QFile::copy() keeps the permissions, and the copy can be executed.
    QFile::copy(QString::fromLocal8Bit(argv[2]), servidor);
    QFile ini(QDir(pasta.path()).filePath(QStringLiteral("Tavrel.ini")));
    ini.open(QIODevice::WriteOnly);
    // The port is a free one found at run time, so a server already running on the machine does
    // not get in the way. Caminho names a file in the folder dados, which is created just below.
    ini.write(QStringLiteral("[Banco de Dados]\r\nConta=\r\nCaminho=%1\r\nNome=Local\r\n[Servidor]\r\nPortaHttp=%2\r\n"
                             "[Instalacao]\r\nNome=Maria Souza\r\nCompanhia=Imobiliária Horizonte\r\n")
                  .arg(QDir(pasta.path()).filePath(QStringLiteral("dados/Tavrel.fdb")))
                  .arg(freeLocalPort())
                  .toUtf8());
    // Writes the buffered text out, since the program will open the file by its name.
    ini.close();
    // Only the folder is made here; the database file in it is left to the server.
    QDir(pasta.path()).mkpath(QStringLiteral("dados"));
    ArquivoIniPastaDefinir(pasta.path());

    // Prompts are answered from this queue instead of waiting for a person. The one Yes is there
    // for the question asked on leaving, and the texts are kept to be printed at the end.
    auto respostas = std::make_shared<ScriptedPrompts>(std::initializer_list<PromptButton>{PromptButton::Yes});
    Prompts::setCurrent(respostas);

    {
        // The wait for a cloud database being updated, while the version is still the old one.
        TfrmAtualizacaoAguardar espera(
            std::make_unique<TBancoDadosAtualizar>([] { return QStringLiteral("5"); }, QStringLiteral("6"), 60000, [](int) {}),
            QStringLiteral("https://cliente.horizonte.com.br"), nullptr, 60000, 60000);
        // The version reported stays at "5" while "6" is awaited, so the window is still waiting
        // when the picture is taken. The end of the block destroys it, and the second wait below
        // works the same way with "6" and "7".
        espera.show();
        capturar(espera, QStringLiteral("atualizacao.png"));
    }
    {
        // The same wait in local mode, while the local server upgrades the database: no web application.
        TfrmAtualizacaoAguardar espera(
            std::make_unique<TBancoDadosAtualizar>([] { return QStringLiteral("6"); }, QStringLiteral("7"), 60000, [](int) {}),
            QString(), nullptr, 60000, 60000);
        espera.show();
        capturar(espera, QStringLiteral("atualizacao-local.png"));
    }

    // These windows use no connection, so they are captured before the program and its server
    // start.
    dialogosCapturar();
    simulacaoCapturar();

    // The hooks are registered before the program object exists, so they capture this pointer by
    // reference. It is set just before Executar(), and the main window's hook reads it only after
    // that.
    ProgramaCliente *executando = nullptr;
    // The picture is taken with the fields still empty. They are then filled and the button
    // clicked, which moves the program on to its next window.
    QuandoAparecer<TfrmLogin>([](TfrmLogin &login) {
        // The delay lets the window finish opening. The timer is tied to the login, so it is
        // dropped if the window goes first.
        QTimer::singleShot(400, &login, [&login] {
            capturar(login, QStringLiteral("login.png"));
            login.controles().txtUsuario->setText(QStringLiteral("TORVANELL"));
            login.controles().txtSenha->setText(QStringLiteral("1234"));
            login.controles().btnOk->click();
        });
    });
    // Here the fields are filled before the picture, so it shows them in use. Both hold the same
    // text, as a confirmation must, and the handler then lets the login continue.
    QuandoAparecer<TfrmSenhaAlterar>([](TfrmSenhaAlterar &troca) {
        troca.controles().txtSenhaNova->setText(QStringLiteral("horizonte2024"));
        troca.controles().txtSenhaConfirmacao->setText(QStringLiteral("horizonte2024"));
        QTimer::singleShot(300, &troca, [&troca] {
            capturar(troca, QStringLiteral("senha.png"));
            troca.btnOkClick();
        });
    });
    // Captured directly in the hook, with no timer of its own, because a splash is on screen only
    // for a short while.
    QuandoAparecer<TfrmSplash>([](TfrmSplash &splash) { capturar(splash, QStringLiteral("splash.png")); }, 5);
    // The rest of the run hangs from this hook. It takes the pictures one group after another, and
    // its last step closes the window, which lets Executar() return.
    QuandoAparecer<TfrmPrincipal>([&executando](TfrmPrincipal &principal) {
        // The window fills the screen's free area, so the size of its pictures follows the display
        // the program is run on.
        principal.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        QTimer::singleShot(1500, &principal, [&principal, &executando] {
            capturar(principal, QStringLiteral("principal.png"));
            // Each group has a guard of its own and works on the running program's connection and
            // modules. The rows one group inserts stay in the database for those after it, so a
            // new order, or a fixed id used twice, can change or break later pictures.
            ActionGuard::run([&] { pesquisaCapturar(*executando->Sm(), *executando->Modulos(), principal); });
            ActionGuard::run([&] { imovelPesquisaCapturar(*executando->Sm(), *executando->Modulos(), principal); });
            ActionGuard::run([&] { ContasPagarCapturar(*executando->Sm(), *executando->Modulos(), capturar); });
            ActionGuard::run([&] { LocacaoCapturar(*executando->Sm(), *executando->Modulos(), capturar); });
            ActionGuard::run([&] { AdministracaoLocacaoCapturar(*executando->Sm(), *executando->Modulos(), capturar); });
            ActionGuard::run([&] { EventosLocacaoCapturar(*executando->Sm(), *executando->Modulos(), capturar); });
            ActionGuard::run([&] { VendaCapturar(*executando->Sm(), *executando->Modulos(), capturar); });
            ActionGuard::run([&] { AdministracaoVendaCapturar(*executando->Sm(), *executando->Modulos(), capturar); });
            ActionGuard::run([&] { FinanceiroCapturar(*executando->Sm(), *executando->Modulos(), capturar); });
            ActionGuard::run([&] { ParametrizacaoCapturar(*executando->Sm(), *executando->Modulos(), capturar); });
            // The registrations menu open from its bar button, the pointer on its parameters' entry.
            QToolButton *cadastro = principal.barraMenu().botoes().constFirst();
            QMenu *menu = cadastro->menu();
            // Scheduled before showMenu(), which does not return until the menu closes; the timers
            // fire while it waits. The first gives the menu 500 ms to open, the second gives the
            // highlighted entry 400 ms to be painted.
            QTimer::singleShot(500, &principal, [&principal, menu, &executando] {
                // value(1) is the second entry. With fewer entries it gives a null action instead
                // of reading past the end.
                menu->setActiveAction(menu->actions().value(1));
                QTimer::singleShot(400, &principal, [&principal, menu, &executando] {
                    capturar(principal, QStringLiteral("principal-menu.png"));
                    // Lets the waiting showMenu() return.
                    menu->close();
                    // The last two groups take a function to call when they are done, so they form
                    // a chain: the alerts, then the help, then the closing of the main window. A
                    // group that never called its function would leave the program running.
                    CapturasAvisos(principal, *executando, capturar, [&principal, &executando] {
                        CapturasAjuda(principal, *executando, capturar, [&principal] { principal.close(); });
                    });
                });
            });
            cadastro->showMenu();
        });
    });

    ProgramaCliente::Opcoes opcoes = ProgramaCliente::OpcoesPadrao({QStringLiteral("-multi")});
    // Points the program at the settings and the server copy in the temporary folder, in place of
    // the defaults.
    opcoes.arquivoIni = ini.fileName();
    opcoes.servidorPrograma = servidor;
    ProgramaCliente programa(std::move(opcoes));
    // From here on the main window's hook can reach the connection and the modules.
    executando = &programa;
    // The areas are registered before the start, so that they are known when the main window
    // opens.
    AreasClienteRegistrar(programa);
    const int codigo = programa.Executar();
    // Lists every message the run raised, since a prompt answered from the queue is not seen on
    // the screen and may explain a wrong or absent picture.
    for (const QString &texto : respostas->texts())
        std::fprintf(stderr, "mensagem: %s\n", qPrintable(texto));
    return codigo;
}
