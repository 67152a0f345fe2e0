/*
 * Builds the monthly EFD-Contribuições text as pipe-delimited lines. TEfdContribuicao::Linhas
 * checks the period, picks the layout version and checks the required fields, then fills the
 * blocks in file order and closes with block 9, which counts them. Each record is an EfdRegistro,
 * which finds a field's position by name in Layouts, and each block is a Bloco, which renders
 * records to lines and counts them by type. Block F adds up what the sales received, and block M
 * computes the contributions from that sum, so F must be built before M. The setters clean values
 * as they are stored; bad data ends in an AppError through recusar, while a wrong record or field
 * name in the code is a std::logic_error.
 */
#include "client/finance/taxfiles/EfdContribuicao.h"

#include "common/Acentos.h"
#include "common/NumeroDocumento.h"
#include "platform/core/Errors.h"

#include <QHash>
#include <algorithm>
#include <functional>
#include <optional>
#include <tuple>
#include <stdexcept>

namespace {

const QChar Separador = u'|';

// Every record the file holds, its fields in the order the validator reads them.
const QHash<QString, QStringList> &Layouts()
{
    // The position in this list is the position in the written line, with Reg at index 0. M600 is
    // copied from it with one name changed, so inserting a field here moves both records.
    static const QStringList m200{QStringLiteral("Reg"),
                                  QStringLiteral("Vl_tot_cont_nc_per"),
                                  QStringLiteral("Vl_tot_cred_desc"),
                                  QStringLiteral("Vl_tot_cred_desc_ant"),
                                  QStringLiteral("Vl_tot_cont_nc_dev"),
                                  QStringLiteral("Vl_ret_nc"),
                                  QStringLiteral("Vl_out_ded_nc"),
                                  QStringLiteral("Vl_cont_nc_rec"),
                                  QStringLiteral("Vl_tot_cont_cum_per"),
                                  QStringLiteral("Vl_ret_cum"),
                                  QStringLiteral("Vl_out_ded_cum"),
                                  QStringLiteral("Vl_cont_cum_rec"),
                                  QStringLiteral("Vl_tot_cont_rec")};
    // Built on first use and left unchanged afterwards: each EfdRegistro keeps a pointer to its
    // list in this table, which a later insert could leave dangling.
    static const QHash<QString, QStringList> layouts = [] {
        // Splits at each single blank, so a literal continued on the next line must end in a
        // blank, or two names would merge into one and shift the fields after them. With "pis",
        // "Aliq_%1_quant" becomes "Aliq_pis_quant".
        const auto campos = [](const char *lista, const char *tributo = "") {
            return QString::fromLatin1(lista).replace(QStringLiteral("%1"), QString::fromLatin1(tributo)).split(u' ');
        };
        QHash<QString, QStringList> l;
        l.insert(QStringLiteral("0000"), campos("Reg Cod_ver Tipo_escrit Ind_sit_esp Num_rec_anterior Dt_ini Dt_fin Nome Cnpj Uf Cod_mun "
                                                "Suframa Ind_nat_pj Ind_ativ"));
        l.insert(QStringLiteral("0100"),
                 campos("Reg Nome Cpf Crc Cnpj Cep Endereco Numero Complemento Bairro Fone Fax Email Cod_mun"));
        l.insert(QStringLiteral("0110"), campos("Reg Cod_inc_trib Ind_apro_cred Cod_tipo_cont Ind_reg_cum"));
        l.insert(QStringLiteral("0111"),
                 campos("Reg Rec_bru_ncum_trib_mi Rec_bru_ncum_nt_mi Rec_bru_ncum_exp Rec_bru_cum Rec_bru_total"));
        l.insert(QStringLiteral("0140"), campos("Reg Cod_est Nome Cnpj Uf Ie Cod_mun Im Suframa"));
        l.insert(QStringLiteral("0500"), campos("Reg Dt_alt Cod_nat_cc Ind_cta Nivel Cod_cta Nome_cta Cod_cta_ref Cnpj_est"));
        l.insert(QStringLiteral("0990"), campos("Reg Qtd_lin_0"));
        l.insert(QStringLiteral("A010"), campos("Reg Cnpj"));
        l.insert(QStringLiteral("A990"), campos("Reg Qtd_lin_a"));
        l.insert(QStringLiteral("C990"), campos("Reg Qtd_lin_c"));
        l.insert(QStringLiteral("F010"), campos("Reg Cnpj"));
        // definir finds fields by exact spelling, so a name changed here must change in f200 too,
        // Vl_confins included.
        l.insert(QStringLiteral("F200"), campos("Reg Ind_oper Unid_imob Ident_emp Desc_unid_imob Num_cont Cpf_cnpj_adq Dt_oper Vl_tot_vend "
                                                "Vl_rec_acum Vl_tot_rec Cst_pis Vl_bc_pis Aliq_pis Vl_pis Cst_cofins Vl_bc_cofins "
                                                "Aliq_cofins Vl_confins Perc_rec_receb Ind_nat_emp Inf_comp"));
        l.insert(QStringLiteral("F990"), campos("Reg Qtd_lin_f"));
        l.insert(QStringLiteral("M200"), m200);
        QStringList m600 = m200;
        // Index 11 is Vl_cont_cum_rec in the M200 list; the COFINS row of Tributos uses this
        // replacement name for the same position.
        m600[11] = QStringLiteral("Vl_cont_cum_r");
        l.insert(QStringLiteral("M600"), m600);
        // What is due by revenue code, and the contribution's detail by rate; the COFINS records
        // name the same fields after their tax.
        for (const auto &[recolher, detalhe, tributo] : {std::tuple{"M205", "M210", "pis"}, std::tuple{"M605", "M610", "cofins"}}) {
            l.insert(QString::fromLatin1(recolher), campos("Reg Num_campo Cod_rec Vl_debito"));
            // contribuicaoConsolidar composes the same names from Tributo::nome, so the tax names
            // in this loop must equal those in Tributos.
            l.insert(QString::fromLatin1(detalhe), campos("Reg Cod_cont Vl_rec_brt Vl_bc_cont Vl_ajus_acres_bc_%1 Vl_ajus_reduc_bc_%1 "
                                                          "Vl_bc_cont_ajus Aliq_%1 Quant_bc_%1 Aliq_%1_quant Vl_cont_apur Vl_ajus_acres "
                                                          "Vl_ajus_reduc Vl_cont_difer Vl_cont_difer_ant Vl_cont_per",
                                                          tributo));
        }
        l.insert(QStringLiteral("D990"), campos("Reg Qtd_lin_d"));
        l.insert(QStringLiteral("I990"), campos("Reg Qtd_lin_i"));
        l.insert(QStringLiteral("M990"), campos("Reg Qtd_lin_m"));
        l.insert(QStringLiteral("P990"), campos("Reg Qtd_lin_p"));
        l.insert(QStringLiteral("1990"), campos("Reg Qtd_lin_1"));
        l.insert(QStringLiteral("9900"), campos("Reg Reg_blc Qtd_reg_blc"));
        l.insert(QStringLiteral("9990"), campos("Reg Qtd_lin_9"));
        l.insert(QStringLiteral("9999"), campos("Reg Qtd_lin"));
        // Every block opens with its movement indicator.
        for (const char *abertura : {"0001", "A001", "C001", "D001", "F001", "I001", "M001", "P001", "1001", "9001"})
            l.insert(QString::fromLatin1(abertura), campos("Reg Ind_mov"));
        return l;
    }();
    return layouts;
}

// The lines of one block and how many records of each type it wrote, in order of first use (the
// totals of block 9 list only the records the file holds).
class Bloco {
public:
    // The record is rendered at once: changes made to it afterwards do not reach the file, and the
    // order of calls is the order of lines.
    void incluir(const EfdRegistro &r)
    {
        linhas << r.Linha();
        ++contagem(r.Reg());
    }
    // The closing record counts the block's lines, itself included.
    void encerrar(const QString &reg, const QString &campo)
    {
        // Must be the block's last record. A block with just its opening line has size 1 here and
        // so declares 2.
        incluir(EfdRegistro(reg).definir(campo, QString::number(linhas.size() + 1)));
    }
    void abrir(const QString &reg, const char *indicador)
    {
        incluir(EfdRegistro(reg).definir(QStringLiteral("Ind_mov"), QString::fromLatin1(indicador)));
    }

    QStringList linhas;
    // A list rather than a hash, because block 9 repeats the types in this order.
    QList<QPair<QString, int>> totais;

private:
    // Finds the type's counter, or appends one at zero. The reference points into totais and may
    // not outlive the next append, so incluir increments it straight away.
    int &contagem(const QString &reg)
    {
        for (auto &t : totais)
            if (t.first == reg)
                return t.second;
        totais.append({reg, 0});
        return totais.last().second;
    }
};

// Starts a record whose fields read "0" instead of blank; callers then overwrite those that carry
// something. Reg is skipped because definir refuses it.
EfdRegistro zerado(const QString &reg)
{
    EfdRegistro r(reg);
    for (const QString &campo : r.Campos().mid(1))
        r.definir(campo, QStringLiteral("0"));
    return r;
}

// Punctuation goes before the cut, so a mask does not use up the width: "12345-678" at width 8
// gives "12345678". When the text is still too long, manterInicio tells whether its start or its
// end survives.
QString limpo(const QString &v, int largura, bool manterInicio)
{
    return CaracteresEspeciaisRemover(v, largura, manterInicio, true);
}

// Long free texts are only cleaned when they would not fit.
QString limitado(const QString &v, int largura)
{
    // A text that fits keeps its case and punctuation. One that does not is put in upper case and
    // loses its punctuation first, which may already make it fit, and is cut at the end only after
    // that.
    return v.size() <= largura ? v : limpo(v, largura, true);
}

// Being noreturn lets callers go on as if the condition held, as valorLido does when it reads the
// optional after its check.
[[noreturn]] void recusar(const QString &motivo)
{
    throw AppError(motivo + QStringLiteral("\rVerifique para continuar..."));
}

// Normalizes a number to two decimals, "1500,5" to "1500,50", and keeps other text as it came. A
// setter therefore does not fail on a bad amount; valorLido refuses it later, when the contract
// can be named in the message.
QString valorGuardado(const QString &v)
{
    const std::optional<DecimalExato> d = DecimalExato::deTexto(v.trimmed());
    return d && !v.trimmed().isEmpty() ? ValorFormatar(2, *d) : v.trimmed();
}

// Reads back what valorGuardado stored. Blank text is refused explicitly, so a missing amount does
// not depend on how the parser treats it and is not declared as zero.
DecimalExato valorLido(const QString &v, const TVenda &venda)
{
    const std::optional<DecimalExato> d = DecimalExato::deTexto(v);
    if (v.trimmed().isEmpty() || !d)
        recusar(QStringLiteral("O valor \"%1\" da venda do contrato %2 não é um número.").arg(v, venda.ContratoNumero()));
    return *d;
}

// Gives an invalid date when the text is not a real day in that form; callers test isValid.
QDate dataDoArquivo(const QString &ddmmaaaa)
{
    return QDate::fromString(ddmmaaaa, QStringLiteral("ddMMyyyy"));
}

// An invalid date gives an empty text, so a message about a missing date shows nothing in its
// place.
QString dataTela(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

bool digitos(const QString &t, qsizetype n)
{
    return t.size() == n && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
}

// The file declares one calendar month.
void periodoConferir(const TArquivoInfo &info)
{
    // The month's end is computed, which covers short months and leap years: from 01/02/2024, one
    // month more is 01/03/2024 and one day less 29/02/2024, the one final date accepted for that
    // start.
    const QDate inicio = dataDoArquivo(info.ProcessamentoDataInicial), fim = dataDoArquivo(info.ProcessamentoDataFinal);
    if (!inicio.isValid() || !fim.isValid() || inicio.day() != 1 || fim != inicio.addMonths(1).addDays(-1))
        recusar(QStringLiteral("A EFD-Contribuições é mensal: a data inicial (%1) deve ser o primeiro dia de um mês e a data final (%2), "
                               "o último dia do mesmo mês.")
                    .arg(dataTela(inicio), dataTela(fim)));
}

// The fields the validator requires of the company, the accountant and each sale.
void obrigatoriosConferir(const TEfdContribuicao &e)
{
    // Checked first because the messages that follow identify the company by this name.
    const QString nome = e.Empresa.NomeRazao.trimmed();
    if (nome.isEmpty())
        recusar(QStringLiteral("O nome da pessoa jurídica da escrituração não foi informado."));
    // CpfCnpjValido takes both kinds of document, so the length of 14 is what rejects a CPF here,
    // just as the length of 11 rejects a CNPJ for the accountant below.
    if (!digitos(e.Empresa.Cnpj(), 14) || !NumeroDocumento::CpfCnpjValido(e.Empresa.Cnpj()))
        recusar(QStringLiteral("%1 não tem um CNPJ válido: a EFD-Contribuições é de uma pessoa jurídica (um CPF não serve).").arg(nome));
    if (e.Empresa.Uf().isEmpty())
        recusar(QStringLiteral("%1 está sem a UF.").arg(nome));
    if (!digitos(e.Empresa.Cod_mun(), 7))
        recusar(QStringLiteral("%1 está sem o código de sete dígitos do município.").arg(nome));

    const TContador &c = e.Contador;
    if (c.Nome.trimmed().isEmpty())
        recusar(QStringLiteral("O nome do contador não foi informado."));
    if (!digitos(c.Cpf(), 11) || !NumeroDocumento::CpfCnpjValido(c.Cpf()))
        recusar(QStringLiteral("O contador %1 está sem um CPF válido no cadastro.").arg(c.Nome.trimmed()));
    if (c.Crc().trimmed().isEmpty())
        recusar(QStringLiteral("Informe o número do C.R.C. do contador."));

    // A month without sales passes. The amounts are not looked at here: f200 reads and refuses
    // them while block F is being built.
    for (const TVenda &v : e.Venda) {
        if (v.ImovelEmpreendimentoNome.trimmed().isEmpty())
            recusar(QStringLiteral("A venda do contrato %1 está sem o empreendimento do imóvel, que a EFD-Contribuições exige "
                                   "(identificação do empreendimento); informe-o no cadastro do imóvel.")
                        .arg(v.ContratoNumero()));
        if (!NumeroDocumento::CpfCnpjValido(v.CompradorCpfCnpj()))
            recusar(QStringLiteral("A venda do contrato %1 está sem um CPF/CNPJ válido do comprador.").arg(v.ContratoNumero()));
        if (!dataDoArquivo(v.Data()).isValid())
            recusar(QStringLiteral("A venda do contrato %1 está sem a data do contrato.").arg(v.ContratoNumero()));
    }
}

// Written out by hand because 0000 comes before the opening record 0001, an order that bloco()
// cannot produce. Fields not set here, such as Num_rec_anterior or Fax, go out blank. The block
// has seven lines, so 0990 declares 7.
Bloco bloco0(const TEfdContribuicao &e, const QString &versao)
{
    Bloco b;
    const TEmpresa &emp = e.Empresa;
    const TContador &c = e.Contador;
    b.incluir(EfdRegistro(QStringLiteral("0000"))
                  .definir(QStringLiteral("Cod_ver"), versao)
                  .definir(QStringLiteral("Tipo_escrit"), QStringLiteral("0"))
                  .definir(QStringLiteral("Ind_sit_esp"), QStringLiteral("0"))
                  .definir(QStringLiteral("Dt_ini"), e.ArquivoInfo.ProcessamentoDataInicial)
                  .definir(QStringLiteral("Dt_fin"), e.ArquivoInfo.ProcessamentoDataFinal)
                  // The company's name goes without accents.
                  .definir(QStringLiteral("Nome"), AcentosSubstituir(emp.NomeRazao))
                  .definir(QStringLiteral("Cnpj"), emp.Cnpj())
                  .definir(QStringLiteral("Uf"), emp.Uf())
                  .definir(QStringLiteral("Cod_mun"), emp.Cod_mun())
                  .definir(QStringLiteral("Suframa"), emp.Suframa())
                  .definir(QStringLiteral("Ind_nat_pj"), QStringLiteral("00"))
                  .definir(QStringLiteral("Ind_ativ"), QStringLiteral("2")));
    b.abrir(QStringLiteral("0001"), "0");
    b.incluir(EfdRegistro(QStringLiteral("0100"))
                  .definir(QStringLiteral("Nome"), c.Nome)
                  .definir(QStringLiteral("Cpf"), c.Cpf())
                  .definir(QStringLiteral("Crc"), c.Crc())
                  .definir(QStringLiteral("Cnpj"), c.Cnpj())
                  .definir(QStringLiteral("Cep"), c.Cep())
                  .definir(QStringLiteral("Endereco"), c.Endereco())
                  .definir(QStringLiteral("Numero"), c.Numero)
                  .definir(QStringLiteral("Complemento"), c.Complemento())
                  .definir(QStringLiteral("Bairro"), c.Bairro())
                  .definir(QStringLiteral("Fone"), c.Fone())
                  .definir(QStringLiteral("Email"), c.Email)
                  .definir(QStringLiteral("Cod_mun"), c.CodigoMunicipio()));
    b.incluir(EfdRegistro(QStringLiteral("0110"))
                  .definir(QStringLiteral("Cod_inc_trib"), QStringLiteral("2"))
                  .definir(QStringLiteral("Ind_apro_cred"), QStringLiteral("1"))
                  .definir(QStringLiteral("Cod_tipo_cont"), QStringLiteral("1")));
    // 0111 (gross revenue split) only goes with a split regime, which this company does not declare.
    b.incluir(EfdRegistro(QStringLiteral("0140"))
                  .definir(QStringLiteral("Nome"), emp.NomeRazao)
                  .definir(QStringLiteral("Cnpj"), emp.Cnpj())
                  .definir(QStringLiteral("Uf"), emp.Uf())
                  .definir(QStringLiteral("Ie"), emp.InscricaoEstadual)
                  .definir(QStringLiteral("Cod_mun"), emp.Cod_mun()));
    // The account is fixed, not read from the data, and is dated with the first day of the
    // declared month.
    b.incluir(EfdRegistro(QStringLiteral("0500"))
                  .definir(QStringLiteral("Dt_alt"), e.ArquivoInfo.ProcessamentoDataInicial)
                  .definir(QStringLiteral("Cod_nat_cc"), QStringLiteral("09"))
                  .definir(QStringLiteral("Ind_cta"), QStringLiteral("A"))
                  .definir(QStringLiteral("Nivel"), QStringLiteral("1"))
                  .definir(QStringLiteral("Cod_cta"), QStringLiteral("0"))
                  .definir(QStringLiteral("Nome_cta"), QStringLiteral("PADRAO")));
    b.encerrar(QStringLiteral("0990"), QStringLiteral("Qtd_lin_0"));
    return b;
}

// A block between its opening record ("<letter>001", with its movement indicator: "1" for a
// block without data) and its closing one ("<letter>990", counting the block's lines).
Bloco bloco(QStringView letra, const char *indicador, QStringView campoEncerramento, const std::function<void(Bloco &)> &registros = {})
{
    Bloco b;
    b.abrir(letra.toString() + QStringLiteral("001"), indicador);
    // Blocks without data pass no callback, and calling an empty std::function would throw.
    if (registros)
        registros(b);
    b.encerrar(letra.toString() + QStringLiteral("990"), campoEncerramento.toString());
    return b;
}

// A contribution of the cumulative regime: its rate (%), as the unit-sold record writes it, and its
// records of block M with the revenue code it is paid under.
struct Tributo {
    QString nome; // as the fields of its detail record name it
    // The number used in the calculation and in the detail record; aliquotaVenda is the same rate
    // as text for F200, so the two must change together.
    DecimalExato aliquota;
    QString aliquotaVenda, consolidacao, aRecolher, detalhe, codigoReceita;
    QString contribuicaoARecolher; // the consolidation's field of the cumulative contribution due
};

const QList<Tributo> &Tributos()
{
    // The order counts: f200 takes PIS from index 0 and COFINS from index 1, and block M writes
    // its records in this sequence.
    static const QList<Tributo> tributos{
        {QStringLiteral("pis"), *DecimalExato::deTexto(u"0,65"), QStringLiteral("0,65"), QStringLiteral("M200"), QStringLiteral("M205"),
         QStringLiteral("M210"), QStringLiteral("810902"), QStringLiteral("Vl_cont_cum_rec")},
        {QStringLiteral("cofins"), DecimalExato::deInteiro(3), QStringLiteral("3"), QStringLiteral("M600"), QStringLiteral("M605"),
         QStringLiteral("M610"), QStringLiteral("217201"), QStringLiteral("Vl_cont_cum_r")}};
    return tributos;
}

// The rate is a percentage, and rounding to cents comes last: 1000,00 at 0,65 gives 650, then
// 6,50; at 3 it gives 30,00.
DecimalExato contribuicaoSobre(const DecimalExato &base, const Tributo &t)
{
    return (base * t.aliquota).porcento().arredondado(2);
}

EfdRegistro f200(const TVenda &v)
{
    const DecimalExato total = valorLido(v.ValorTotal(), v);
    // The total is the divisor of Perc_rec_receb, so a zero has to be refused before the record is
    // put together.
    if (total.zero())
        recusar(QStringLiteral("A venda do contrato %1 está sem valor total.").arg(v.ContratoNumero()));
    const DecimalExato acumulado = valorLido(v.ValorRecebidoAcumulado(), v);
    const DecimalExato recebido = valorLido(v.ValorTotalRecebido(), v);
    // One text serves as the amount received and as the base of both contributions, so the three
    // fields cannot differ.
    const QString base = ValorFormatar(2, recebido);
    const Tributo &pis = Tributos()[0], &cofins = Tributos()[1];
    // The percentage received adds the month's amount to the accumulated one, which therefore must
    // not include it already. With 30000,00 accumulated, 20000,00 in the month and a total of
    // 200000,00 it is 5000000 / 200000, written "25,00". Multiplying by 100 before the division
    // keeps the two decimals for the percentage itself.
    return EfdRegistro(QStringLiteral("F200"))
        .definir(QStringLiteral("Ind_oper"), QStringLiteral("02"))
        .definir(QStringLiteral("Unid_imob"), QStringLiteral("01"))
        .definir(QStringLiteral("Ident_emp"), v.ImovelEmpreendimentoNome)
        .definir(QStringLiteral("Desc_unid_imob"), v.ImovelDescricao())
        .definir(QStringLiteral("Num_cont"), v.ContratoNumero())
        .definir(QStringLiteral("Cpf_cnpj_adq"), v.CompradorCpfCnpj())
        .definir(QStringLiteral("Dt_oper"), v.Data())
        .definir(QStringLiteral("Vl_tot_vend"), ValorFormatar(2, total))
        .definir(QStringLiteral("Vl_rec_acum"), ValorFormatar(2, acumulado))
        .definir(QStringLiteral("Vl_tot_rec"), base)
        .definir(QStringLiteral("Cst_pis"), QStringLiteral("01"))
        .definir(QStringLiteral("Vl_bc_pis"), base)
        .definir(QStringLiteral("Aliq_pis"), pis.aliquotaVenda)
        .definir(QStringLiteral("Vl_pis"), ValorFormatar(2, contribuicaoSobre(recebido, pis)))
        .definir(QStringLiteral("Cst_cofins"), QStringLiteral("01"))
        .definir(QStringLiteral("Vl_bc_cofins"), base)
        .definir(QStringLiteral("Aliq_cofins"), cofins.aliquotaVenda)
        .definir(QStringLiteral("Vl_confins"), ValorFormatar(2, contribuicaoSobre(recebido, cofins)))
        .definir(QStringLiteral("Perc_rec_receb"), ValorFormatar(2, ((acumulado + recebido) * 100).divididoPor(total, 2)));
}

// Block M consolidates what block F declares: each contribution of the cumulative regime at its
// basic rate (detail code 51) on what the period received of the units sold, what is due under its
// revenue code when there is something, and the period's totals. Without a unit sold the totals are
// zeros and nothing is detailed.
void contribuicaoConsolidar(Bloco &b, const Tributo &t, const std::optional<DecimalExato> &recebido)
{
    EfdRegistro consolidacao = zerado(t.consolidacao);
    // No value means no sale, which is not the same as sales that received zero: those still get
    // their detail record.
    if (!recebido) {
        b.incluir(consolidacao);
        return;
    }
    // Rounded once on the month's sum, not added up from the sales. Two sales of 1,00 show 0,01 of
    // PIS each in F200, while the sum of 2,00 gives 0,013 and so 0,01 here.
    const DecimalExato valorDevido = contribuicaoSobre(*recebido, t);
    const QString base = ValorFormatar(2, *recebido), devida = ValorFormatar(2, valorDevido);
    b.incluir(consolidacao.definir(QStringLiteral("Vl_tot_cont_cum_per"), devida)
                  .definir(t.contribuicaoARecolher, devida)
                  .definir(QStringLiteral("Vl_tot_cont_rec"), devida));
    // Num_campo matches the place of contribuicaoARecolher in the consolidation record: index 11
    // in the layout, twelfth when Reg is counted as the first.
    if (!valorDevido.zero())
        b.incluir(EfdRegistro(t.aRecolher)
                      .definir(QStringLiteral("Num_campo"), QStringLiteral("12"))
                      .definir(QStringLiteral("Cod_rec"), t.codigoReceita)
                      .definir(QStringLiteral("Vl_debito"), devida));
    // The adjustment fields keep the "0" from zerado, while the two quantity fields are emptied
    // again because the contribution is computed on an amount. The rate takes four decimals here,
    // "0,6500" and "3,0000".
    b.incluir(zerado(t.detalhe)
                  .definir(QStringLiteral("Cod_cont"), QStringLiteral("51"))
                  .definir(QStringLiteral("Vl_rec_brt"), base)
                  .definir(QStringLiteral("Vl_bc_cont"), base)
                  .definir(QStringLiteral("Vl_bc_cont_ajus"), base)
                  .definir(QStringLiteral("Aliq_%1").arg(t.nome), ValorFormatar(4, t.aliquota))
                  .definir(QStringLiteral("Quant_bc_%1").arg(t.nome), QString())
                  .definir(QStringLiteral("Aliq_%1_quant").arg(t.nome), QString())
                  .definir(QStringLiteral("Vl_cont_apur"), devida)
                  .definir(QStringLiteral("Vl_cont_per"), devida));
}

} // namespace

// Strips the listed punctuation, the field separator among it, then cuts to the width; commas
// stay. The result is in upper case whatever aparar says; aparar decides whether outer blanks are
// trimmed, and that happens before the punctuation goes.
QString CaracteresEspeciaisRemover(const QString &texto, int largura, bool manterInicio, bool aparar)
{
    static const QString removidos = QStringLiteral("`~'\"!@#$%^&*()_-+=|/\\{}[]:;.<>");
    QString r = aparar ? texto.toUpper().trimmed() : texto;
    r.removeIf([](QChar c) { return removidos.contains(c); });
    // At width 7, "0012345678" becomes "0012345" when the start is kept and "2345678" when the end
    // is.
    if (r.size() > largura)
        r = manterInicio ? r.left(largura) : r.right(largura);
    return r.toUpper();
}

QString ValorFormatar(int casas, const DecimalExato &valor)
{
    // Rounding first means there are never more decimals than casas, so only padding is left to
    // do. For two places, "1500,5" has one decimal and gains one zero; "1500" gains the comma and
    // two zeros, "1500,00". With casas at 0 no comma is added.
    QString t = valor.arredondado(casas).texto();
    const qsizetype virgula = t.indexOf(u',');
    const int tem = virgula < 0 ? 0 : int(t.size() - virgula - 1);
    if (casas > 0 && virgula < 0)
        t += u',';
    return t + QString(casas - tem, u'0');
}

void TEmpresa::setCnpj(const QString &v) { m_cnpj = limpo(v, 14, true); }
void TEmpresa::setUf(const QString &v) { m_uf = limpo(v, 2, true); }
// Keeps the last seven characters, unlike the other company fields, which keep the first ones.
void TEmpresa::setCod_mun(const QString &v) { m_codMun = limpo(v, 7, false); }
void TEmpresa::setSuframa(const QString &v) { m_suframa = limpo(v, 9, true); }

void TContador::setCpf(const QString &v) { m_cpf = limpo(v, 11, true); }
// Up to 15 characters go as typed; a longer text is cleaned and cut to 15.
void TContador::setCrc(const QString &v) { m_crc = v.size() < 16 ? v : limpo(v, 15, true); }
void TContador::setCnpj(const QString &v) { m_cnpj = limpo(v, 14, true); }
void TContador::setCep(const QString &v) { m_cep = limpo(v, 8, true); }
void TContador::setEndereco(const QString &v) { m_endereco = limitado(v, 60); }
void TContador::setComplemento(const QString &v) { m_complemento = limitado(v, 60); }
void TContador::setBairro(const QString &v) { m_bairro = limitado(v, 60); }
void TContador::setFone(const QString &v)
{
    // Keeps the last eleven digits, so that a country code in front falls away: "+55 (11)
    // 90000-0000" has thirteen digits and is stored as "11900000000".
    QString digitos = v;
    digitos.removeIf([](QChar c) { return !c.isDigit(); });
    m_fone = digitos.right(11);
}
void TContador::setCodigoMunicipio(const QString &v) { m_codigoMunicipio = limpo(v, 7, false); }

void TVenda::setImovelDescricao(const QString &v) { m_descricao = limitado(v, 90); }
// A text under 15 characters, the size of a masked CPF or a bare CNPJ, is cleaned without being
// cut; a masked CNPJ has 18 and comes down to its 14 digits.
void TVenda::setCompradorCpfCnpj(const QString &v) { m_comprador = v.size() < 15 ? limpo(v, int(v.size()), true) : limpo(v, 14, true); }
void TVenda::setContratoNumero(const QString &v) { m_contrato = limitado(v, 90); }
// Expects the day first: "01/03/2024" becomes "01032024", the form dataDoArquivo reads. A date
// with the year first would become "20240301", whose month 24 does not exist, and
// obrigatoriosConferir would refuse the sale.
void TVenda::setData(const QString &v) { m_data = limpo(v, 8, true); }
void TVenda::setValorTotal(const QString &v) { m_total = valorGuardado(v); }
void TVenda::setValorRecebidoAcumulado(const QString &v) { m_acumulado = valorGuardado(v); }
void TVenda::setValorTotalRecebido(const QString &v) { m_recebido = valorGuardado(v); }

// An unknown type is a mistake in the code, not in the data, hence logic_error and not AppError.
// Values start blank, so a field nobody sets still keeps its place between separators.
EfdRegistro::EfdRegistro(const QString &reg)
{
    const auto l = Layouts().constFind(reg);
    if (l == Layouts().cend())
        throw std::logic_error("record without a layout: " + reg.toStdString());
    m_campos = &*l;
    m_valores = QStringList(m_campos->size(), QString());
    m_valores[0] = reg;
}

EfdRegistro &EfdRegistro::definir(const QString &campo, const QString &valor)
{
    // Below 1 covers both a name the layout lacks (-1) and Reg (0), which the constructor fixes.
    // Setting a field again replaces its value, which is how records from zerado are filled.
    const qsizetype i = m_campos->indexOf(campo);
    if (i < 1)
        throw std::logic_error("record " + Reg().toStdString() + " has no field " + campo.toStdString());
    m_valores[i] = valor;
    return *this;
}

QString EfdRegistro::Linha() const
{
    // Separators also open and close the line: the opening of a block without data reads
    // "|C001|1|".
    return Separador + m_valores.join(Separador) + Separador;
}

QString EfdVersaoLeiaute(const QDate &inicio)
{
    // Each layout version from the first day of the periods it applies to: a new version is one more row.
    static const QList<std::pair<QDate, QString>> versoes{{QDate(2020, 1, 1), QStringLiteral("006")}};
    // The last matching row wins, so the rows must stay in ascending date order; the refusal
    // message also takes the first one as the oldest. An invalid date matches none and is refused.
    QString versao;
    for (const auto &[desde, codigo] : versoes)
        if (inicio.isValid() && desde <= inicio)
            versao = codigo;
    if (versao.isEmpty())
        recusar(QStringLiteral("Não há leiaute da EFD-Contribuições para o período iniciado em %1: o mais antigo que o Tavrel gera "
                               "começa em %2.")
                    .arg(dataTela(inicio), dataTela(versoes.first().first)));
    return versao;
}

QStringList TEfdContribuicao::Linhas() const
{
    // The period comes first because the version is chosen by its initial date. A refusal at this
    // point or while the blocks are built leaves the caller without any lines.
    periodoConferir(ArquivoInfo);
    const QString versao = EfdVersaoLeiaute(dataDoArquivo(ArquivoInfo.ProcessamentoDataInicial));
    obrigatoriosConferir(*this);

    QList<Bloco> blocos;
    blocos << bloco0(*this, versao);
    const QString cnpj = Empresa.Cnpj();
    blocos << bloco(u"A", "0", u"Qtd_lin_a", [&cnpj](Bloco &b) {
        b.incluir(EfdRegistro(QStringLiteral("A010")).definir(QStringLiteral("Cnpj"), cnpj));
    });
    blocos << bloco(u"C", "1", u"Qtd_lin_c");
    blocos << bloco(u"D", "1", u"Qtd_lin_d");
    // What the period received of the units sold: the base of both contributions (none without a sale).
    std::optional<DecimalExato> recebido;
    // F010 is written even without sales, and recebido then stays without a value.
    blocos << bloco(u"F", "0", u"Qtd_lin_f", [this, &cnpj, &recebido](Bloco &b) {
        b.incluir(EfdRegistro(QStringLiteral("F010")).definir(QStringLiteral("Cnpj"), cnpj));
        for (const TVenda &v : Venda) {
            b.incluir(f200(v));
            // The sum starts from zero at the first sale, so one that received nothing still gives
            // it a value.
            recebido = recebido.value_or(DecimalExato()) + valorLido(v.ValorTotalRecebido(), v);
        }
    });
    blocos << bloco(u"I", "1", u"Qtd_lin_i");
    blocos << bloco(u"M", "0", u"Qtd_lin_m", [&recebido](Bloco &b) {
        for (const Tributo &t : Tributos())
            contribuicaoConsolidar(b, t, recebido);
    });
    blocos << bloco(u"P", "1", u"Qtd_lin_p");
    blocos << bloco(u"1", "1", u"Qtd_lin_1");

    // Block 9 counts every record type of the file, its own included.
    Bloco nove;
    // Built without bloco() because its closing record must also count 9999, which is added after
    // the block.
    nove.abrir(QStringLiteral("9001"), "0");
    const auto total = [&nove](const QString &reg, qsizetype n) {
        nove.incluir(EfdRegistro(QStringLiteral("9900"))
                         .definir(QStringLiteral("Reg_blc"), reg)
                         .definir(QStringLiteral("Qtd_reg_blc"), QString::number(n)));
    };
    qsizetype tipos = 0;
    for (const Bloco &b : std::as_const(blocos))
        for (const auto &[reg, n] : b.totais) {
            total(reg, n);
            ++tipos;
        }
    // These three types are not in the totals of the other blocks, and two of them are not written
    // yet, so their single occurrence is declared by hand.
    total(QStringLiteral("9001"), 1);
    total(QStringLiteral("9990"), 1);
    total(QStringLiteral("9999"), 1);
    // The 9900 lines are one per type found, the three above and this one. Without a sale the
    // other blocks hold 27 types, so this declares 31; 9990 then finds 32 lines and declares 34,
    // with itself and 9999.
    total(QStringLiteral("9900"), tipos + 4);
    // 9990 counts block 9 up to and including 9999.
    nove.incluir(EfdRegistro(QStringLiteral("9990")).definir(QStringLiteral("Qtd_lin_9"), QString::number(nove.linhas.size() + 2)));

    QStringList linhas;
    for (const Bloco &b : std::as_const(blocos))
        linhas << b.linhas;
    linhas << nove.linhas;
    // Added last, outside any block, because it counts the whole file and itself. Without a sale
    // there are 27 lines from the other blocks and 33 from block 9, so it declares 61.
    linhas << EfdRegistro(QStringLiteral("9999")).definir(QStringLiteral("Qtd_lin"), QString::number(linhas.size() + 1)).Linha();
    return linhas;
}
