// Screenshots of the people area's forms with realistic people, for looking at (scripts/screenshots
// runs this with TAVREL_CAPTURAS set, under a virtual display); skipped otherwise.
#include "tests/client/people/PessoasTeste.h"

#include "ui_Corretor.h"
#include "ui_Fiador.h"
#include "ui_GerenciamentoFilaCorretor.h"
#include "ui_InquilinoComprador.h"
#include "ui_PessoaCabecalho.h"
#include "ui_Proprietario.h"
#include "client/people/BalaoContato.h"
#include "client/people/Corretor.h"
#include "client/people/Fiador.h"
#include "client/people/GerenciamentoFilaCorretor.h"
#include "client/people/InquilinoComprador.h"
#include "client/people/Outros.h"
#include "client/people/PessoaCabecalho.h"
#include "client/people/Proprietario.h"
#include "client/people/TipoCadastro.h"
#include "common/TextoCriptografar.h"
#include "platform/core/Clock.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataWidgets.h"

#include <QApplication>
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

namespace {

// Fills a test database with people, properties and contracts that refer to one another, opens the
// area's forms on them and hands their pages to capturar. pessoas() lays the rows the first three
// forms share; the broker and queue blocks add their own just before they open a form. Forms come
// from abrir, are switched page by page and closed at the end of their block. The body makes no
// checks of its own, since the pictures are for a person to look at.
class CapturasPessoasTest : public PessoasTeste {
protected:
    void SetUp() override
    {
        // Skips before the base SetUp, so an ordinary run builds nothing. GoogleTest still calls
        // TearDown after a skip, so that has to cope with a fixture that was never set up.
        if (qEnvironmentVariableIsEmpty("TAVREL_CAPTURAS"))
            GTEST_SKIP() << "screenshots only: set TAVREL_CAPTURAS";
        PessoasTeste::SetUp();
    }
    template <class F>
    F &abrir(const QSize &tamanho)
    {
        // Made on the heap, so the end of a block does not destroy the form; each block closes its
        // own.
        auto *f = new F(*sm, *modulos);
        f->resize(tamanho);
        f->show();
        // Lets the pending show, layout and paint events run before the caller uses the form.
        QApplication::processEvents();
        return *f;
    }
    // Call it once per database: the ids are fixed. Rows go in before those that name their ids,
    // so a new row belongs after the ones it refers to. Ids count per table, which is why the
    // owner, the tenant and the guarantor can all be 1.
    void pessoas()
    {
        // Without a WHERE this reaches every row of the table, and it relies on the fixture having
        // put one there.
        banco().execute("UPDATE parametrizacaos SET empresauf = 'PR', empresacidade = 'Curitiba'");
        inserir("municipios", {{"id", 1}, {"nome", "Curitiba"}, {"uf", "PR"}});
        // The owner inserted below names this user in usuario_id.
        banco().execute("UPDATE usuarios SET nome = 'Maria Souza' WHERE id = 1"); // "Gerenciado por:"
        inserir("bancos", {{"id", 1}, {"numero", "001"}, {"nome", "Banco do Brasil"}});
        inserir("bancos", {{"id", 2}, {"numero", "341"}, {"nome", "Itaú Unibanco"}});
        // A natural person (tfj "F") who is married, with the spouse's columns filled for the
        // capture of the spouse page. The site password is stored as what TextoCriptografar
        // returns, not as plain text.
        inserir("proprietarios",
                {{"id", 1}, {"codigo", 1024}, {"nomerazao", "Marta Albuquerque Ribeiro"}, {"tfj", "F"}, {"sexo", "F"},
                 {"cpfcnpj", "123.456.789-09"}, {"rgie", "5.123.456-7"}, {"datanascimento", QDate(1968, 5, 14)},
                 {"naturalidade", "Ponta Grossa"}, {"nacionalidade", "Brasileira"}, {"profissao", "Arquiteta"},
                 {"estadocivil", "Casado(a)"}, {"tipotelefone1", "Celular"}, {"telefone1", "(41) 99876-5432"},
                 {"tipotelefone2", "Residencial"}, {"telefone2", "(41) 3322-1100"}, {"email1", "marta.ribeiro@exemplo.com.br"},
                 {"endereco", "Rua Mateus Leme"}, {"numero", "1450"}, {"complemento", "ap. 802"}, {"bairro", "Centro Cívico"},
                 {"cep", "80530-010"}, {"cidade", "Curitiba"}, {"uf", "PR"}, {"inativo", "Não"}, {"confidencial", "Não"},
                 {"usuario_id", 1}, {"taxalocacao", 10.0}, {"taxavenda", 6.0}, {"taxa1aluguel", 100.0}, {"repasse", 10},
                 {"conjugenome", "Roberto Carlos Ribeiro"}, {"conjugecpf", "987.654.321-00"}, {"conjugerg", "4.987.654-3"},
                 {"conjugedatanasc", QDate(1965, 9, 2)}, {"conjugenacionalidade", "Brasileira"}, {"conjugeprofissao", "Engenheiro"},
                 {"regimebens", "Comunhão parcial"}, {"certidaocasamento", "Livro B-32, fl. 118"},
                 {"sitesenha", TextoCriptografar("baKiRo47", true)}});
        // Two accounts at different banks, the second in the spouse's name and with a remark, so
        // the accounts page has rows that differ.
        inserir("proprietario_contabancarias", {{"id", 1}, {"proprietario_id", 1}, {"banco_id", 1}, {"tipo", "Conta Corrente"},
                                                {"agencia", "3041-7"}, {"conta", "12.345-6"}, {"favorecidonome", "Marta Albuquerque Ribeiro"},
                                                {"favorecidocnpjcpf", "123.456.789-09"}});
        inserir("proprietario_contabancarias", {{"id", 2}, {"proprietario_id", 1}, {"banco_id", 2}, {"tipo", "Conta Poupança"},
                                                {"agencia", "0912"}, {"conta", "54321-0"}, {"favorecidonome", "Roberto Carlos Ribeiro"},
                                                {"favorecidocnpjcpf", "987.654.321-00"}, {"observacao", "Metade dos repasses"}});
        // Property 10 is the rented one and 11 the one sold; the contracts further down use these
        // ids.
        imovelCriar(10, {{"codigo", 310}, {"endereco", "Avenida Sete de Setembro"}, {"numero", "2775"}, {"bairro", "Rebouças"},
                         {"tipoendereco", "Avenida"}, {"locacao", "Sim"}, {"status", "Alugado"}});
        imovelCriar(11, {{"codigo", 311}, {"endereco", "Rua Padre Anchieta"}, {"numero", "980"}, {"bairro", "Bigorrilho"}});
        // The owner holds half of property 10 and the whole of 11, so the two shares differ.
        inserir("imovel_partilhas", {{"id", 1}, {"imovel_id", 10}, {"proprietario_id", 1}, {"porcentagem", 50.0}});
        inserir("imovel_partilhas", {{"id", 2}, {"imovel_id", 11}, {"proprietario_id", 1}, {"porcentagem", 100.0}});

        // A company (tfj "J") this time, which gives the partners page its rows.
        inserir("inquilinocompradors",
                {{"id", 1}, {"codigo", 2051}, {"nomerazao", "Horizonte Comércio de Alimentos Ltda"}, {"tfj", "J"},
                 {"apelidofantasia", "Mercado Horizonte"}, {"cpfcnpj", "11.222.333/0001-81"}, {"rgie", "90123456-78"},
                 {"inscmunicipal", "1.234.567"}, {"datanascimento", QDate(2009, 3, 1)}, {"tipotelefone1", "Comercial"},
                 {"telefone1", "(41) 3030-4040"}, {"email1", "contato@mercadohorizonte.com.br"}, {"endereco", "Rua XV de Novembro"},
                 {"numero", "300"}, {"bairro", "Centro"}, {"cep", "80020-310"}, {"cidade", "Curitiba"}, {"uf", "PR"}, {"inativo", "Não"}});
        // The partners' shares, 60 and 40, make up 100; the third row is an attorney with 0 and
        // leaves that sum alone.
        inserir("inquilinocomprador_socios", {{"id", 1}, {"inquilinocomprador_id", 1}, {"tipo", "Sócio"}, {"participacao", 60.0},
                                              {"nomerazao", "Igor Teles Moreira"}, {"telefone1", "(41) 99111-2233"},
                                              {"email1", "igor@mercadohorizonte.com.br"}});
        inserir("inquilinocomprador_socios", {{"id", 2}, {"inquilinocomprador_id", 1}, {"tipo", "Sócio"}, {"participacao", 40.0},
                                              {"nomerazao", "Joana Pires Moreira"}, {"telefone1", "(41) 99222-3344"},
                                              {"email1", "joana@mercadohorizonte.com.br"}});
        inserir("inquilinocomprador_socios", {{"id", 3}, {"inquilinocomprador_id", 1}, {"tipo", "Procurador"}, {"participacao", 0.0},
                                              {"nomerazao", "Dr. Paulo Andrade"}, {"telefone1", "(41) 3223-1000"}});

        // Holds less than the owner's row: the guarantor's block captures only the commercial and
        // the history page.
        inserir("fiadoravalistas",
                {{"id", 1}, {"codigo", 77}, {"nomerazao", "Sérgio Mendes Vieira"}, {"tfj", "F"}, {"sexo", "M"}, {"cpfcnpj", "529.982.247-25"},
                 {"telefone1", "(41) 99555-6677"}, {"inativo", "Não"}, {"dcrazao", "Construtora Vieira S.A."}, {"dcsalario", 12345.67}});
        // Ties property 10 to the company as tenant and to the guarantor through the two link rows
        // that follow.
        inserir("locacaos", {{"id", 1}, {"imovel_id", 10}, {"indicereajuste_id", 1}, {"datacontrato", QDate(2023, 2, 1)},
                             {"valorlocacao", 3250.00}, {"vencto1aluguel", QDate(2023, 3, 10)}, {"vigencia", 30}, {"contratonumero", 118},
                             {"status", "Ativo"}, {"tipogarantia", "Fiador"}, {"tipobens", "Imóvel quitado"}, {"valorbens", 480000.00}});
        inserir("locacao_inquilinos", {{"id", 1}, {"locacao_id", 1}, {"inquilinocomprador_id", 1}});
        inserir("locacao_fiadors", {{"id", 1}, {"locacao_id", 1}, {"fiadoravalista_id", 1}});
        // The same company and guarantor appear again as buyer and second party of a sale, so each
        // has both a rental and a sale to its name.
        inserir("vendas", {{"id", 1}, {"imovel_id", 11}, {"contratonumero", 42}, {"valorvenda", 650000.00}, {"status", "Ativo"}});
        inserir("venda_compradors", {{"id", 1}, {"venda_id", 1}, {"inquilinocomprador_id", 1}});
        inserir("venda_avalistas", {{"id", 1}, {"venda_id", 1}, {"fiadoravalista_id", 1}});
    }
};

QByteArray retrato()
{
    QImage foto(260, 320, QImage::Format_RGB32);
    QPainter p(&foto);
    QLinearGradient fundo(0, 0, 0, 320);
    fundo.setColorAt(0, QColor(0x9e, 0xb8, 0xd6));
    fundo.setColorAt(1, QColor(0x4a, 0x6a, 0x8e));
    p.fillRect(foto.rect(), fundo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0xe8, 0xc4, 0xa4));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(80, 60, 100, 120));
    p.setBrush(QColor(0x2d, 0x3a, 0x4a));
    // The shoulders run from y 190 to 390 on a picture 320 high, so the lower rounded corners fall
    // outside and only the upper ones show.
    p.drawRoundedRect(QRectF(40, 190, 180, 200), 70, 70);
    // The painter must let go of the image before it is saved, so that all drawing has reached it.
    p.end();
    QByteArray bytes;
    QBuffer destino(&bytes);
    destino.open(QIODevice::WriteOnly);
    foto.save(&destino, "JPG", 92);
    return bytes;
}

TEST_P(CapturasPessoasTest, PessoasComDadosRealistas)
{
    // The suite runs for each database kind, and a second pass would only produce the same
    // captures under the same names.
    if (tipo() != DatabaseKind::Firebird)
        GTEST_SKIP() << "once is enough";
    pessoas();

    {
        auto &f = abrir<TfrmProprietario>({900, 640});
        ActionGuard::run([&] { f.CadastroExibir(1); });
        // Taken on the page the form opens with; the later ones each select their page first. The
        // second argument names the capture, so it must differ from all others in this body.
        capturar(f, "proprietario-dados", f.size());
        f.ui().paginas->setCurrentWidget(f.ui().pgContas);
        capturar(f, "proprietario-contas", f.size());
        f.ui().paginas->setCurrentWidget(f.ui().pgConjuge);
        capturar(f, "proprietario-conjuge", f.size());
        f.ui().paginas->setCurrentWidget(f.ui().pgHistorico);
        capturar(f, "proprietario-historico", f.size());
        f.close();
    }
    {
        auto &f = abrir<TfrmInquilinoComprador>({900, 660});
        // Id 1 is the company of inquilinocompradors here, not the owner shown before.
        ActionGuard::run([&] { f.CadastroExibir(1); });
        capturar(f, "inquilino-dados", f.size());
        f.ui().paginas->setCurrentWidget(f.ui().pgSocios);
        capturar(f, "inquilino-socios", f.size());
        f.ui().paginas->setCurrentWidget(f.ui().pgHistorico);
        capturar(f, "inquilino-historico", f.size());
        f.close();
    }
    {
        auto &f = abrir<TfrmFiador>({900, 620});
        ActionGuard::run([&] { f.CadastroExibir(1); });
        // This form's opening page is not captured, so the page is changed before the first
        // picture.
        f.ui().paginas->setCurrentWidget(f.ui().pgComercial);
        capturar(f, "fiador-comercial", f.size());
        f.ui().paginas->setCurrentWidget(f.ui().pgHistorico);
        capturar(f, "fiador-historico", f.size());
        f.close();
    }
    {
        // The broker to be photographed, inserted here because no earlier form needs one. The
        // portrait goes in with the row.
        inserir("corretors", {{"id", 1}, {"codigo", 12}, {"nomerazao", "Camila Duarte Fontes"}, {"cpfcnpj", "390.533.447-05"},
                              {"sexo", "F"}, {"creci", "F-12345"}, {"corretor", "Sim"}, {"captador", "Sim"}, {"plantonista", "Sim"},
                              {"inativo", "Não"}, {"filaacesso", "Vendas e Locação"}, {"imovelacesso", "Vendas e Locação"},
                              {"comissaolocacao", 30.0}, {"comissaovenda", 1.5}, {"comissaocaptacao", 0.5}, {"valorajudacusto", 1234.56},
                              {"telefone1", "(41) 99700-1122"}, {"email1", "camila@imobiliariahorizonte.com.br"},
                              {"datagravacao", QDateTime::currentDateTime()}, {"foto", retrato()}});
        // An active second broker, needed as the one to whom the first one's work can be
        // transferred; the lookup below finds this row by its exact name.
        inserir("corretors", {{"id", 2}, {"codigo", 13}, {"nomerazao", "Rafael Nogueira"}, {"corretor", "Sim"}, {"inativo", "Não"},
                              {"filaacesso", "Vendas"}});
        auto &f = abrir<TfrmCorretor>({900, 700});
        ActionGuard::run([&] { f.CadastroExibir(1); });
        // Captured before the save further down, while the broker is still active; the form then
        // goes back to the general page, where the transfer panel appears.
        f.ui().paginas->setCurrentWidget(f.ui().pgComplementares);
        capturar(f, "corretor-complementares", f.size());
        f.ui().paginas->setCurrentWidget(f.ui().pgDadosGerais);
        // Inactivated by this save: the transfer panel, Rafael picked for the captures.
        f.cabecalho().ui().ckbInativo->click();
        // The answer must be waiting before the click, because the click runs the save, with its
        // question, before it returns.
        prompts->enqueue(PromptButton::Yes);
        f.cabecalho().ui().btnGravar->click();
        DbLookupCombo &captacoes = *f.ui().cbxTransferirCaptacao;
        // findText gives -1 for a name that is not listed, which would leave the combo without a
        // choice in the picture, so the text must match the row inserted above.
        captacoes.setCurrentIndex(captacoes.findText("Rafael Nogueira"));
        capturar(f, "corretor", f.size());
        f.ui().btnTransferenciaCancelar->click();
        f.close();
    }
    {
        // The position in this list drives all the rows below: name i gets broker id 10 + i and
        // user id 20 + i. Otávio, at 5, is therefore broker 15, the number written out in the
        // DELETE after the loop. Changing the order changes whose exception is kept.
        const QStringList nomes{"Lívia Moreira", "Marcos Antunes", "Beatriz Campos", "Diego Martins", "Helena Prado", "Otávio Lemos"};
        for (int i = 0; i < nomes.size(); ++i) {
            // Starts at 10 to stay clear of brokers 1 and 2 of the block before.
            const int id = 10 + i;
            // The remainder of i by 3 deals out the queues: 0 and 3 get both, 1 and 4 sales, 2 and
            // 5 letting. Each queue thus has four of the six brokers.
            inserir("corretors", {{"id", id}, {"nomerazao", nomes[i]}, {"corretor", "Sim"}, {"inativo", "Não"},
                                  {"filaacesso", i % 3 == 0 ? "Vendas e Locação" : i % 3 == 1 ? "Vendas" : "Locação"}});
            // The weekly roster. Odd positions work on Tuesday and even ones on Thursday, the
            // first three also on Saturday and nobody on Sunday, so the rows of the roster page
            // differ.
            inserir("corretor_plantaos", {{"id", id}, {"corretor_id", id}, {"excecao", "Não"}, {"domingo", "Não"}, {"segunda", "Sim"},
                                          {"terca", i % 2 ? "Sim" : "Não"}, {"quarta", "Sim"}, {"quinta", i % 2 ? "Não" : "Sim"},
                                          {"sexta", "Sim"}, {"sabado", i < 3 ? "Sim" : "Não"}});
            // A dated exception shares the table with the weekly rosters, so its id is moved up by
            // 100: broker 10 has rows 10 and 110. All six get one here, and the DELETE after the
            // loop leaves just broker 15's.
            inserir("corretor_plantaos", {{"id", 100 + id}, {"corretor_id", id}, {"excecao", "Sim"}, {"data", Clock::today()},
                                          {"observacao", "Plantão de hoje"}});
            // The login is the first name in capitals, "LÍVIA" for Lívia Moreira, and the last
            // argument ties the user to the broker. The full name is set by the UPDATE that
            // follows.
            usuarioCriar(20 + i, nomes[i].section(' ', 0, 0).toUpper(), false, 0, id);
            banco().execute("UPDATE usuarios SET nome = :n WHERE id = :id", {{"n", nomes[i]}, {"id", 20 + i}});
            // The logins are five minutes apart, from 08:00 to 08:25, while fila_ordem is 1 for
            // all six, so the time is what tells them apart.
            inserir("usuario_logados", {{"id", 200 + i}, {"usuario_id", 20 + i}, {"datahora", QDateTime(QDate::currentDate(), QTime(8, 5 * i))},
                                        {"status", "ONLINE"}, {"fila_ordem", 1}});
        }
        // Today's exceptions: Otávio's only (on or off duty against his roster).
        banco().execute("DELETE FROM corretor_plantaos WHERE excecao = 'Sim' AND corretor_id <> 15");
        // Opened only once the brokers, rosters and logins are all in, so the form starts from the
        // complete data.
        auto &f = abrir<TfrmGerenciamentoFilaCorretor>({1000, 640});
        // Called directly so that the queues are up to date when the picture is taken.
        f.FilasAtualizar();
        capturar(f, "fila-filas", f.size());
        f.ui().paginas->setCurrentWidget(f.ui().pgRoster);
        capturar(f, "fila-roster", f.size());
        f.ui().paginas->setCurrentWidget(f.ui().pgPlantao);
        capturar(f, "fila-plantao", f.size());
        f.close();
    }
    {
        // Lives on the stack and is captured at its own size, without going through abrir, so it
        // ends with the block.
        TfrmTipoCadastro dialogo(*sm, *modulos);
        capturar(dialogo, "tipo-cadastro", dialogo.size());
    }
    {
        auto *balao = new TfrmBalaoContato;
        // The contact fields are filled before Exibir, which displays the balloon.
        balao->FNome = "Marta Albuquerque Ribeiro";
        balao->FTelefone1 = "(41) 99876-5432";
        balao->FTelefone3 = "(41) 3322-1100";
        balao->FEmail = "marta.ribeiro@exemplo.com.br";
        balao->Exibir();
        capturar(*balao, "balao-contato", balao->size());
        balao->close();
    }
}

// Creates the runs of the parameterised test for the two databases; without an instantiation its
// body would not run at all.
TAVREL_SERVICO_NOS_DOIS_BANCOS(CapturasPessoasTest);

} // namespace
