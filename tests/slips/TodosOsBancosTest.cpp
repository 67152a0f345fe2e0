/*
 * Holds all registered bank drivers to common rules on names, bar codes, remittance structure and
 * returns. CodigosRegistrados supplies the test parameters, and the sample found for each code
 * decides through its fields which checks apply: a refused slip, a refused remittance, a return
 * fixture or an extra check of its own. The Verificar functions look only at the finished output,
 * so they hold for drivers with quite different records. A separate test keeps the registry and
 * the name table below equal.
 */
#include "tests/slips/AmostrasPorBanco.h"
#include "tests/slips/SlipsTestSupport.h"

#include "platform/core/Clock.h"
#include "slips/cbDespacho.h"
#include "slips/cbErros.h"
#include "slips/cbRegistroArquivo.h"
#include "slips/cbRegistroBancos.h"
#include "slips/cbRotinas.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <map>

// Runs over every registered driver, so a driver added later is covered without touching this file
// (it only needs its sample in AmostrasPorBanco).

namespace {

// Expected names, written apart from the registry so that the two check each other. A newly
// registered bank needs its line here and a new count in OsVinteEUmBancosDoMotor, or that test
// fails.
const std::map<QString, QString> nomesDosBancos = {
    {QStringLiteral("001"), QStringLiteral("B. BRASIL")},
    {QStringLiteral("021"), QStringLiteral("BANESTES")},
    {QStringLiteral("027"), QStringLiteral("BESC")},
    {QStringLiteral("033"), QStringLiteral("SANTANDER")},
    {QStringLiteral("041"), QStringLiteral("BANRISUL")},
    {QStringLiteral("070"), QStringLiteral("BRB")},
    {QStringLiteral("085"), QStringLiteral("CECRED")},
    {QStringLiteral("097"), QStringLiteral("CREDISIS")},
    {QStringLiteral("104"), QStringLiteral("CAIXA")},
    {QStringLiteral("151"), QStringLiteral("Nossa Caixa")},
    {QStringLiteral("237"), QStringLiteral("BRADESCO")},
    {QStringLiteral("341"), QStringLiteral("Banco Itaú S.A.")},
    {QStringLiteral("347"), QStringLiteral("SUDAMERIS")},
    {QStringLiteral("356"), QStringLiteral("BANCO REAL")},
    {QStringLiteral("389"), QStringLiteral("Banco Mercantil Brasil")},
    {QStringLiteral("399"), QStringLiteral("HSBC")},
    {QStringLiteral("409"), QStringLiteral("UNIBANCO")},
    {QStringLiteral("422"), QStringLiteral("Banco Safra")},
    {QStringLiteral("745"), QStringLiteral("CITIBANK")},
    {QStringLiteral("748"), QStringLiteral("SICREDI")},
    {QStringLiteral("756"), QStringLiteral("BANCOOB")},
};

class TodosOsBancos : public ::testing::TestWithParam<QString> {
protected:
    const AmostraBanco &Amostra()
    {
        // A fatal assertion cannot be used in a function that returns a value, so a bank without a
        // sample raises an exception, which GoogleTest reports as a failure of that bank's test.
        const AmostraBanco *amostra = AmostraDoBanco(GetParam());
        if (!amostra)
            throw std::runtime_error("sem amostra em AmostrasPorBanco.cpp para o banco " + GetParam().toStdString());
        return *amostra;
    }
};

std::vector<QString> CodigosRegistrados()
{
    std::vector<QString> codigos;
    for (const BancoRegistrado &banco : BancosRegistrados())
        codigos.push_back(QString::fromUtf16(banco.codigo));
    return codigos;
}

// The engine's 21 banks are all in the registry, and nothing else is.
TEST(RegistroDeBancos, OsVinteEUmBancosDoMotor)
{
    std::vector<QString> esperados;
    for (const auto &[codigo, nome] : nomesDosBancos)
        esperados.push_back(codigo);
    // Checks the table itself first, so that a bank lost from both the table and the registry
    // still shows.
    ASSERT_EQ(esperados.size(), 21u);
    std::vector<QString> registrados = CodigosRegistrados();
    // The registry may list its banks in another order; the map already gives its keys sorted.
    std::sort(registrados.begin(), registrados.end());
    EXPECT_EQ(registrados, esperados);
    for (const QString &codigo : esperados) {
        const BancoRegistrado *banco = BancoRegistradoPorCodigo(codigo);
        ASSERT_NE(banco, nullptr) << codigo.toStdString();
        EXPECT_NE(banco->criar(), nullptr) << codigo.toStdString();
    }
}

TEST_P(TodosOsBancos, CodigoENomeDaTabelaDeBancos)
{
    const auto nome = nomesDosBancos.find(GetParam());
    ASSERT_NE(nome, nomesDosBancos.end()) << "código fora da tabela de bancos";
    EXPECT_EQ(Despacho::NomeBanco(GetParam()), nome->second);
}

// Takes the bar code and the typed line apart and checks that they agree. A fatal failure leaves
// this function only, so the caller goes on to its next title.
void VerificarCodigoDeBarras(TcbTitulo &titulo)
{
    const QString codigo = titulo.CodigoBarra().Codigo;
    ASSERT_EQ(codigo.size(), 44) << codigo.toStdString();
    for (QChar c : codigo)
        ASSERT_TRUE(c.isDigit()) << codigo.toStdString();
    // The fifth digit checks the other 43, so it is left out of the sum. A result of 0 is written
    // as 1, because the bar code does not admit zero in that place.
    QString geral = Modulo11(QString(codigo.left(4) + codigo.mid(5)), 9, false);
    if (geral == u"0")
        geral = QStringLiteral("1");
    EXPECT_EQ(codigo.mid(4, 1), geral) << codigo.toStdString();
    EXPECT_EQ(codigo.left(3), titulo.Cedente.ContaBancaria.Banco.Codigo());

    // Three dotted groups of 11, 12 and 12 characters, the general digit, and 14 digits of due
    // factor and amount make 50, and the four blanks bring it to 54.
    const QString linha = titulo.CodigoBarra().LinhaDigitavel();
    ASSERT_EQ(linha.size(), 54) << linha.toStdString();
    const QStringList grupos = linha.split(u' ');
    ASSERT_EQ(grupos.size(), 5);
    const QString g1 = QString(grupos[0]).remove(u'.');
    const QString g2 = QString(grupos[1]).remove(u'.');
    const QString g3 = QString(grupos[2]).remove(u'.');
    // Each of the first three groups ends in its own modulo 10 digit over the digits before it.
    for (const QString &g : {g1, g2, g3})
        EXPECT_EQ(g.right(1), Modulo10(g.chopped(1))) << linha.toStdString();
    // Puts the bar code together again without the group digits: 4 digits of the first group, the
    // general digit, the 14 of factor and amount, then 5, 10 and 10 digits of the free field, 44
    // in all.
    EXPECT_EQ(g1.left(4) + grupos[3] + grupos[4] + g1.mid(4, 5) + g2.chopped(1) + g3.chopped(1), codigo);
}

void VerificarCnab400(const QStringList &linhas)
{
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        ASSERT_EQ(linhas[i].size(), 400) << "linha " << i + 1;
        // Positions 395-400 hold the record's number counted from 1, so the third line ends in
        // 000003.
        EXPECT_EQ(linhas[i].mid(394, 6), QStringLiteral("%1").arg(i + 1, 6, 10, QChar(u'0'))) << "linha " << i + 1;
    }
    EXPECT_TRUE(linhas.first().startsWith(u'0'));
    EXPECT_TRUE(linhas.last().startsWith(u'9'));
}

void VerificarCnab240(const QStringList &linhas)
{
    qsizetype inicioDoLote = -1;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QString &linha = linhas[i];
        ASSERT_EQ(linha.size(), 240) << "linha " << i + 1;
        // Position 8 is the record type: 0 opens the file, 1 opens a batch, 5 closes a batch and 9
        // closes the file.
        const QChar tipo = linha[7];
        if (tipo == u'1')
            inicioDoLote = i;
        if (tipo == u'5') {
            ASSERT_GE(inicioDoLote, 0) << "trailer de lote sem header, linha " << i + 1;
            // The batch count includes its own header and trailer: a header at index 1 and a
            // trailer at index 8 give 8 records.
            EXPECT_EQ(linha.mid(17, 6).toInt(), i - inicioDoLote + 1) << "registros do lote, linha " << i + 1;
        }
    }
    EXPECT_EQ(linhas.first()[7], u'0');
    EXPECT_EQ(linhas.last()[7], u'9');
    // The file's total counts all its lines, the file header and this trailer included.
    EXPECT_EQ(linhas.last().mid(23, 6).toInt(), linhas.size()) << "registros do arquivo";
}

void VerificarRetorno(const QString &fixture, const QString &banco)
{
    TcbCobranca cobranca;
    // Read straight from the fixture folder, since nothing is changed in the file.
    cobranca.NomeArquivo = CaminhoFixture(fixture);
    ASSERT_TRUE(cobranca.LerRetorno());
    ASSERT_GT(cobranca.Titulos.Count(), 0);
    for (int i = 0; i < cobranca.Titulos.Count(); ++i) {
        const TcbTitulo &titulo = cobranca.Titulos.Items(i);
        EXPECT_EQ(titulo.Cedente.ContaBancaria.Banco.Codigo(), banco) << "título " << i;
        EXPECT_FALSE(titulo.OcorrenciaOriginal.isEmpty()) << "título " << i;
    }
}

TEST_P(TodosOsBancos, BoletosERemessaDaAmostra)
{
    const AmostraBanco &amostra = Amostra();
    // Stays in scope for the whole test, so both productions of the remittance see the same
    // moment.
    const FixedClock relogio(QDateTime(QDate(2026, 3, 2), QTime(9, 30, 15)));
    TcbCobranca cobranca;
    amostra.preencher(cobranca);
    ASSERT_GE(cobranca.Titulos.Count(), 2);
    for (int i = 0; i < cobranca.Titulos.Count(); ++i) {
        TcbTitulo &titulo = cobranca.Titulos.Items(i);
        titulo.CapturarCodigo();
        EXPECT_FALSE(titulo.NossoNumeroSaida.isEmpty()) << "título " << i;
        if (amostra.boletoRecusado)
            EXPECT_EQ(MensagemDe([&] { titulo.CodigoBarra(); }), QString::fromUtf16(amostra.boletoRecusado)) << "título " << i;
        else
            VerificarCodigoDeBarras(titulo);
    }

    // Comes before the early exit below, so that a bank that writes no remittance still has its
    // return read.
    if (amostra.retorno)
        VerificarRetorno(QString::fromUtf16(amostra.retorno), GetParam());

    if (amostra.perfil == PerfilArquivo::Recusado) {
        EXPECT_EQ(MensagemDe([&] { cobranca.RemessaArquivoObter(); }), QString::fromUtf16(amostra.remessaRecusada));
        return;
    }

    const QString texto = cobranca.RemessaArquivoObter();
    EXPECT_EQ(cobranca.RemessaArquivoObter(), texto) << "a remessa mudou os títulos";
    ASSERT_TRUE(texto.endsWith(u"\r\n"));
    // The last CR LF is cut first; otherwise the split would give an empty extra line, and the
    // checks of length and trailer would fail on it.
    const QStringList linhas = texto.chopped(2).split(QStringLiteral("\r\n"));
    switch (amostra.perfil) {
    case PerfilArquivo::CNAB400: VerificarCnab400(linhas); break;
    case PerfilArquivo::CNAB240: VerificarCnab240(linhas); break;
    // A bank's own layout has no structure in common with the others, so only the sample's
    // `verificar` looks at it.
    case PerfilArquivo::Proprio: break;
    case PerfilArquivo::Recusado: break;
    }
    if (amostra.verificar)
        amostra.verificar(cobranca, linhas);
}

// A CEP typed with its hyphen reaches the bank as its eight digits.
TEST_P(TodosOsBancos, CepDoSacadoComHifen)
{
    const AmostraBanco &amostra = Amostra();
    if (amostra.perfil == PerfilArquivo::Recusado)
        GTEST_SKIP() << "o banco não gera remessa";
    const FixedClock relogio(QDateTime(QDate(2026, 3, 2), QTime(9, 30, 15)));
    TcbCobranca cobranca;
    amostra.preencher(cobranca);
    for (int i = 0; i < cobranca.Titulos.Count(); ++i)
        cobranca.Titulos.Items(i).Sacado.Endereco.CEP = QStringLiteral("01430-000");
    const QString texto = cobranca.RemessaArquivoObter();
    // At least one occurrence per title, since a driver may write the same eight digits more than
    // once.
    EXPECT_GE(texto.count(QStringLiteral("01430000")), cobranca.Titulos.Count());
    // The searched text is one digit short on purpose: a nine-character CEP cut to an
    // eight-position field would leave exactly "01430-00".
    EXPECT_FALSE(texto.contains(QStringLiteral("01430-00")));
}

// A position the bank reads as a number never holds a blank or a letter, also when the configuration
// gives no check digit: every field a driver writes as a number is checked in each layout it writes.
TEST_P(TodosOsBancos, PosicoesNumericasSoComDigitos)
{
    const AmostraBanco &amostra = Amostra();
    if (amostra.perfil == PerfilArquivo::Recusado)
        GTEST_SKIP() << "o banco não gera remessa";
    const FixedClock relogio(QDateTime(QDate(2026, 3, 2), QTime(9, 30, 15)));
    int camposVistos = 0;
    // Called with the records and their field lists as the driver writes them, so the check needs
    // no table of positions for each bank.
    const ObservadorDeRegistros observador([&](const QString &registro, std::initializer_list<Campo> campos) {
        for (const Campo &campo : campos) {
            // Fields of other kinds may hold letters or blanks and are left out.
            if (campo.tipo() != Campo::Tipo::Numero && campo.tipo() != Campo::Tipo::UltimosDigitos)
                continue;
            ++camposVistos;
            const QString texto = registro.mid(campo.inicio() - 1, campo.largura());
            EXPECT_TRUE(std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.isDigit(); }))
                << "posições " << campo.inicio() << "-" << campo.inicio() + campo.largura() - 1 << ": \""
                << texto.toStdString() << "\" em " << registro.toStdString();
        }
    });
    for (const TLayoutArquivo layout : {TLayoutArquivo::laCNAB400, TLayoutArquivo::laCNAB240}) {
        TcbCobranca cobranca;
        amostra.preencher(cobranca);
        cobranca.LayoutArquivo = layout;
        for (int i = 0; i < cobranca.Titulos.Count(); ++i) {
            TcbContaBancaria &conta = cobranca.Titulos.Items(i).Cedente.ContaBancaria;
            conta.DigitoAgencia.clear();
            conta.DigitoConta.clear();
            cobranca.Titulos.Items(i).Cedente.DigitoCodigoCedente.clear();
        }
        try {
            // Fields written before a refusal have already been checked by the observer.
            cobranca.RemessaArquivoObter();
        } catch (const SlipError &) {
            // A layout the bank does not write, or a bank that needs a digit the sample no longer has.
        }
    }
    // Without this count the test would pass for a bank that refused both layouts before writing a
    // single numeric field.
    EXPECT_GT(camposVistos, 0);
}

// GoogleTest accepts only letters, digits and underscores in these names, hence "banco001" and the
// like.
INSTANTIATE_TEST_SUITE_P(Registrados, TodosOsBancos, ::testing::ValuesIn(CodigosRegistrados()),
                         [](const ::testing::TestParamInfo<QString> &info) { return "banco" + info.param.toStdString(); });

} // namespace
