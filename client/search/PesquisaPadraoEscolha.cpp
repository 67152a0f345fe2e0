/*
 * Carries out a pick in the data modules. Executar compares the mode with the known names and runs
 * one handler, which reopens a data set on the person or writes the person into a row; an unknown
 * mode writes nothing and still gets the answer. Handlers that add a row check for inactive
 * persons or duplicates before inserting, because a refusal throws SilentAbort and must leave no
 * row behind. No handler posts: new and edited rows stay pending when Executar returns.
 */
#include "client/search/PesquisaPadraoEscolha.h"

#include "client/shell/ModulosCliente.h"
#include "client/shell/Permissoes.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/Mensagens.h"
#include "common/SimNao.h"
#include "platform/core/BrFormat.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "server/shared/CadastroTabelas.h"

namespace {

const QString Inativo = QStringLiteral("Este cadastro encontra-se inativo. Não é possível realizar esta operação!");
const QString ProprietarioRepetido = QStringLiteral("Este Proprietário já está Cadastrado!");
const QString PorcentagemInvalida = QStringLiteral("Insira uma Porcentagem Válida!");

// Shows the message first, then throws, so callers need no return after it and Executar gives no
// answer for a refused pick.
[[noreturn]] void recusar(const QString &mensagem)
{
    MensagemInformacao(mensagem);
    throw SilentAbort();
}

// Called first by the handlers that bring a person into a property, rental, sale or reservation.
// The handlers that just open a register, the e-mail or the documents accept inactive persons.
void ativoExigir(const PesquisaPadraoPessoa &pessoa)
{
    if (pessoa.Inativo)
        recusar(Inativo);
}

// The data set open, with the parent's id when it must be opened.
void abrir(ClientDataSet &dataSet, const QString &parametro, const QVariant &valor)
{
    // A data set already open keeps its rows, including pending ones, and the parent's id passed
    // in is then not used.
    if (dataSet.isActive())
        return;
    dataSet.setParam(parametro, valor);
    dataSet.open();
}

// A field of the current row; null while the data set is closed or empty.
QVariant valor(const ClientDataSet &dataSet, const QString &campo)
{
    return dataSet.isActive() && !dataSet.isEmpty() ? dataSet.value(campo) : QVariant();
}

bool contem(const ClientDataSet &dataSet, const QString &campo, qint32 id)
{
    // Looks the id up and asks for the same field back: a valid answer means a row has it. A
    // closed data set counts as not containing it, so callers open theirs before asking.
    return dataSet.isActive() && dataSet.lookup(campo, {id}, campo).isValid();
}

// The parties a rental or a sale holds, by mode.
struct Parte {
    const char *tela;
    const char *modulo; // the parent's data set
    const char *dataSet;
    const char *parametro;
    const char *campo;
    // Holds accented text, so it is decoded as UTF-8, while the other fields are plain ASCII
    // names.
    const char *repetido;
    // The table for which the new row's id is requested.
    const char *tabela;
};

const Parte Partes[] = {
    {"InquilinoLocacao", "cdsLocacao", "cdsLocacaoInquilino", "LOCACAO_ID", "INQUILINOCOMPRADOR_ID",
     "Este inquilino já foi inserido!", "locacao_inquilinos"},
    {"FiadorLocacao", "cdsLocacao", "cdsLocacaoFiador", "LOCACAO_ID", "FIADORAVALISTA_ID", "Este fiador já foi inserido!",
     "locacao_fiadors"},
    {"AvalistaVenda", "cdsVenda", "cdsVendaAvalista", "VENDA_ID", "FIADORAVALISTA_ID", "Este avalista já foi inserido!",
     "venda_avalistas"},
    {"CompradorVenda", "cdsVenda", "cdsVendaComprador", "VENDA_ID", "INQUILINOCOMPRADOR_ID", "Este comprador já foi inserido!",
     "venda_compradors"},
};

// Serves both as Executar's test for these modes and as the lookup in parte; null means the mode
// is not one of them.
const Parte *parteDe(const QString &tela)
{
    for (const Parte &p : Partes)
        if (tela == QLatin1String(p.tela))
            return &p;
    return nullptr;
}

} // namespace

PesquisaPadraoEscolha::PesquisaPadraoEscolha(TSM &sm, ModulosCliente &modulos) : m_sm(sm), m_modulos(modulos) {}

PesquisaPadraoEscolha::Participacao PesquisaPadraoEscolha::ParticipacaoLer(const std::optional<QString> &resposta)
{
    if (!resposta || resposta->trimmed().isEmpty())
        return {};
    const std::optional<double> valor = BrFormat::parseNumber(resposta->trimmed());
    // The limits themselves are valid: 0 and 100 are accepted, 100.5 and -1 are refused with the
    // message.
    if (!valor || *valor > 100 || *valor < 0)
        return {false, 0, PorcentagemInvalida};
    return {true, *valor, {}};
}

qint32 PesquisaPadraoEscolha::idObter(const QString &tabela)
{
    // The id is narrowed to 32 bits, the width the picks use throughout.
    return qint32(m_sm.Utils().ObterId(tabela));
}

PesquisaPadraoEscolhido PesquisaPadraoEscolha::Executar(const QString &tela, const PesquisaPadraoPessoa &pessoa,
                                                        const FiltroProprietarios &filtro)
{
    // Filled by position, so it depends on the field order of PesquisaPadraoEscolhido. The
    // insurance types start empty and are set by the insurance modes alone.
    PesquisaPadraoEscolhido escolhido{pessoa.Id, pessoa.TipoCadastro, pessoa.NomeRazao, pessoa.Codigo, tela, {}};
    if (tela == QLatin1String("ContasAPagar") || tela == QLatin1String("ContasAReceber"))
        contaNova(pessoa, tela == QLatin1String("ContasAPagar"));
    else if (tela == QLatin1String("EnviarEmail"))
        email(pessoa);
    else if (tela == QLatin1String("CentralRelacionamento"))
        centralRelacionamento(pessoa);
    else if (tela == QLatin1String("Proprietario"))
        proprietarioLocalizar(pessoa, filtro);
    else if (tela == QLatin1String("Fiador") || tela == QLatin1String("Corretor") || tela == QLatin1String("Outros")
             || tela == QLatin1String("InquilinoComprador"))
        cadastroLocalizar(tela, pessoa);
    else if (tela == QLatin1String("ImovelProprietario") || tela == QLatin1String("AdmLocacaoProprietario"))
        proprietarioParticipacao(tela, pessoa);
    else if (tela == QLatin1String("LocacaoBeneficiario"))
        beneficiario(pessoa);
    else if (tela == QLatin1String("LocacaoSeguroIncendio") || tela == QLatin1String("RenovarSeguroIncendio"))
        escolhido.SeguroTipos = seguro(tela, pessoa);
    else if (parteDe(tela))
        parte(tela, pessoa);
    else if (tela == QLatin1String("ReservaProponente"))
        proponente(pessoa);
    else if (tela == QLatin1String("ReservaCorretor"))
        reservaCorretor(pessoa);
    else if (tela == QLatin1String("ContadorDimob"))
        contador(pessoa);
    return escolhido;
}

void PesquisaPadraoEscolha::contaNova(const PesquisaPadraoPessoa &pessoa, bool pagar)
{
    ModuloDados &dmf = m_modulos.DMF();
    const QString lado = pagar ? QStringLiteral("Pagar") : QStringLiteral("Receber");
    ClientDataSet &contas = dmf.dataSet(QStringLiteral("cdsCta") + lado);
    // The documents are closed before their parameters change, and their detail rows with them, so
    // nothing of the previously shown person stays open.
    contas.close();
    dmf.dataSet(QStringLiteral("cdsCta") + lado + QStringLiteral("Det")).close();
    ClientDataSet &pessoas = dmf.dataSet(QStringLiteral("cdsCadCta") + lado);
    // The list of persons is fetched again either way, so that someone registered since it was
    // opened can be located.
    if (pessoas.isActive())
        pessoas.refresh();
    else
        pessoas.open();
    const QString chave = ChaveEstrangeiraNome(pessoa.TipoCadastro);
    pessoas.locate(chave, {pessoa.Id}, {.caseInsensitive = true});
    // The person's documents, and a new one to fill.
    for (auto it = contas.params().begin(); it != contas.params().end(); ++it)
        it.value() = 0;
    // The parameters were zeroed just before, so this is the one person key left set. Otherwise a
    // tenant picked after an owner would leave the owner's key in place too.
    contas.setParam(chave.toUpper(), pessoa.Id);
    contas.open();
    contas.insert();
}

void PesquisaPadraoEscolha::email(const PesquisaPadraoPessoa &pessoa)
{
    ClientDataSet &email = m_modulos.DMO().dataSet(QStringLiteral("cdsEmail"));
    email.close();
    // Same scheme as in contaNova: clear the keys of every person table, then set the one of the
    // picked person's table.
    for (auto it = email.params().begin(); it != email.params().end(); ++it)
        it.value() = 0;
    email.setParam(ChaveEstrangeiraNome(pessoa.TipoCadastro).toUpper(), pessoa.Id);
    email.open();
}

void PesquisaPadraoEscolha::centralRelacionamento(const PesquisaPadraoPessoa &pessoa)
{
    ClientDataSet &cadastros = m_modulos.DMA().dataSet(QStringLiteral("cdsCentralRelacionamentoCadastro"));
    // Reopened instead of reused, so the list is current before the person is located. The id
    // alone would be ambiguous, since different tables can hold the same number; hence the
    // two-field key.
    cadastros.close();
    cadastros.open();
    // The table's name as the list spells it, in either case.
    cadastros.locate(QStringLiteral("ID;TABELA"), {pessoa.Id, pessoa.TipoCadastro.toUpper()}, {.caseInsensitive = true});
}

void PesquisaPadraoEscolha::proprietarioLocalizar(const PesquisaPadraoPessoa &pessoa, const FiltroProprietarios &filtro)
{
    ClientDataSet &proprietarios = m_modulos.DMC().dataSet(QStringLiteral("cdsProprietario"));
    // The values are set before the conditions are applied, because the filter's text refers to
    // them by name. The person is located last, on the register as filtered.
    for (auto it = filtro.parametros.cbegin(); it != filtro.parametros.cend(); ++it)
        proprietarios.setParam(it.key(), it.value());
    PermissoesUsuario permissoes(m_modulos, [this] { return m_sm.Utils().ServidorBancoDados(); });
    permissoes.ProprietarioAcesso(true, filtro.condicoes);
    proprietarios.locate(QStringLiteral("ID"), {pessoa.Id});
}

void PesquisaPadraoEscolha::cadastroLocalizar(const QString &tela, const PesquisaPadraoPessoa &pessoa)
{
    ModuloDados &dmc = m_modulos.DMC();
    // The guarantor's data set is the one whose name differs from its mode; the others follow the
    // pattern, as in "Corretor" to "cdsCorretor".
    const QString nome = tela == QLatin1String("Fiador") ? QStringLiteral("cdsFiadorAvalista") : QStringLiteral("cds") + tela;
    // The partners' data set is closed before the tenant register is reopened, and is not opened
    // again here.
    if (tela == QLatin1String("InquilinoComprador"))
        dmc.dataSet(QStringLiteral("cdsInquilinoCompradorSocio")).close();
    ClientDataSet &cadastro = dmc.dataSet(nome);
    cadastro.close();
    cadastro.open();
    cadastro.locate(QStringLiteral("ID"), {pessoa.Id});
}

void PesquisaPadraoEscolha::participacaoPerguntar(ClientDataSet &destino)
{
    const Participacao participacao = ParticipacaoLer(Prompts::text(
        QStringLiteral("Insira a Participação:\r\nExemplo: Um proprietário igual a 100."), QStringLiteral("100")));
    // Expects destino to hold a row just inserted and not posted. That row is cancelled before the
    // message appears, and the exception then stops the calling handler, so nothing after the
    // question runs for a refused share.
    if (!participacao.valida) {
        destino.cancel();
        if (!participacao.mensagem.isEmpty())
            MensagemInformacao(participacao.mensagem);
        throw SilentAbort();
    }
    destino.setValue(QStringLiteral("PORCENTAGEM"), participacao.valor);
}

void PesquisaPadraoEscolha::proprietarioParticipacao(const QString &tela, const PesquisaPadraoPessoa &pessoa)
{
    ativoExigir(pessoa);
    const bool imovel = tela == QLatin1String("ImovelProprietario");
    // The second target belongs to the caller's screen: DestinoDefinir must have been called
    // before Executar, and the pointer must still be valid, as this class does not own it.
    ClientDataSet *destino = imovel ? &m_modulos.DMC().dataSet(QStringLiteral("cdsImovelProprietario")) : m_destino;
    if (!destino)
        return; // the rental administration's owner change is not open
    if (imovel)
        abrir(*destino, QStringLiteral("IMOVEL_ID"), valor(m_modulos.DMC().dataSet(QStringLiteral("cdsImovel")), QStringLiteral("ID")));
    else if (!destino->isActive())
        destino->open();
    // Checked before insert, so a repeated owner is refused without a row to cancel.
    if (contem(*destino, QStringLiteral("PROPRIETARIO_ID"), pessoa.Id))
        recusar(ProprietarioRepetido);
    destino->insert();
    destino->setValue(QStringLiteral("NOMERAZAO"), pessoa.NomeRazao);
    destino->setValue(QStringLiteral("CODIGO"), pessoa.Codigo);
    destino->setValue(QStringLiteral("PROPRIETARIO_ID"), pessoa.Id);
    participacaoPerguntar(*destino);
    // Reached only with a valid share. The owner's administration fee is asked of the server as
    // text; an answer that is not a number becomes 0.
    if (!imovel) {
        const std::optional<double> taxa = BrFormat::parseNumber(m_sm.Cadastro().ProprietarioTaxaAdm(pessoa.Id).trimmed());
        destino->setValue(QStringLiteral("TAXAADMINISTRACAO"), taxa.value_or(0));
    }
}

void PesquisaPadraoEscolha::beneficiario(const PesquisaPadraoPessoa &pessoa)
{
    ativoExigir(pessoa);
    ModuloDados &dma = m_modulos.DMA();
    // The property's owners are paid as owners, not as beneficiaries.
    if (contem(dma.dataSet(QStringLiteral("cdsAdmLocacaoProprietario")), QStringLiteral("ID"), pessoa.Id))
        recusar(QStringLiteral("Este é o proprietário do imóvel, por esta razão não é possível inserí-lo como Beneficiário."));
    ClientDataSet &beneficiarios = dma.dataSet(QStringLiteral("cdsLocacaoBeneficiario"));
    // Opened for the current rental, so that the duplicate check below looks at the beneficiaries
    // of that rental.
    abrir(beneficiarios, QStringLiteral("LOCACAO_ID"), valor(dma.dataSet(QStringLiteral("cdsLocacao")), QStringLiteral("ID")));
    if (contem(beneficiarios, QStringLiteral("PROPRIETARIO_ID"), pessoa.Id))
        recusar(ProprietarioRepetido);
    // The id is obtained before the insert: if the request fails with an exception, no half-filled
    // row remains.
    const qint32 id = idObter(QStringLiteral("locacao_beneficiarios"));
    beneficiarios.insert();
    beneficiarios.setValue(QStringLiteral("ID"), id);
    beneficiarios.setValue(QStringLiteral("PROPRIETARIO_ID"), pessoa.Id);
    participacaoPerguntar(beneficiarios);
}

QStringList PesquisaPadraoEscolha::seguro(const QString &tela, const PesquisaPadraoPessoa &pessoa)
{
    ativoExigir(pessoa);
    ModuloDados &dma = m_modulos.DMA();
    // The rental's id is the key of cdsLocacao itself, but a foreign key in cdsAdmLocacao, so the
    // field name changes with the mode.
    const QVariant locacao = tela == QLatin1String("LocacaoSeguroIncendio")
                                 ? valor(dma.dataSet(QStringLiteral("cdsLocacao")), QStringLiteral("ID"))
                                 : valor(dma.dataSet(QStringLiteral("cdsAdmLocacao")), QStringLiteral("LOCACAO_ID"));
    ClientDataSet &seguros = dma.dataSet(QStringLiteral("cdsLocacaoSeguro"));
    // Always reopened, unlike with abrir: both insurance modes share this data set, and an open
    // one may show another rental.
    seguros.close();
    seguros.setParam(QStringLiteral("LOCACAO_ID"), locacao);
    seguros.open();
    const qint32 id = idObter(QStringLiteral("LOCACAO_SEGUROS"));
    seguros.insert();
    seguros.setValue(QStringLiteral("ID"), id);
    seguros.setValue(QStringLiteral("OUTRO_ID"), pessoa.Id);
    // The new insurance starts as instalment 1 of 1.
    seguros.setValue(QStringLiteral("PARCELA"), 1);
    seguros.setValue(QStringLiteral("PARCELAQUANTIDADE"), 1);
    seguros.setValue(QStringLiteral("LOCACAO_ID"), locacao);
    QStringList tipos;
    // The types come from the first column of the server's list, blanks skipped, and reach the
    // caller's screen through SeguroTipos.
    const DataPacket tiposUsados = m_sm.Cadastro().SeguroCombo();
    for (const QVariantList &linha : tiposUsados.rows) {
        const QString tipo = linha.value(0).toString();
        if (!tipo.isEmpty())
            tipos.append(tipo);
    }
    return tipos;
}

void PesquisaPadraoEscolha::parte(const QString &tela, const PesquisaPadraoPessoa &pessoa)
{
    ativoExigir(pessoa);
    // Dereferenced unchecked: Executar calls this only after parteDe has found the mode. A further
    // party needs just a new row in Partes.
    const Parte &p = *parteDe(tela);
    ModuloDados &dma = m_modulos.DMA();
    ClientDataSet &partes = dma.dataSet(QLatin1String(p.dataSet));
    const QString campo = QLatin1String(p.campo);
    abrir(partes, QLatin1String(p.parametro), valor(dma.dataSet(QLatin1String(p.modulo)), QStringLiteral("ID")));
    if (contem(partes, campo, pessoa.Id))
        recusar(QString::fromUtf8(p.repetido));
    const qint32 id = idObter(QLatin1String(p.tabela));
    partes.append();
    partes.setValue(QStringLiteral("ID"), id);
    partes.setValue(campo, pessoa.Id);
}

void PesquisaPadraoEscolha::proponente(const PesquisaPadraoPessoa &pessoa)
{
    ativoExigir(pessoa);
    ClientDataSet &reserva = m_modulos.DMA().dataSet(QStringLiteral("cdsReservaImovel"));
    // The reservation must already be open on its row, since this handler does not open it.
    reserva.edit();
    // One proponent: a tenant or buyer, or a lead.
    const QString chave = ChaveEstrangeiraNome(pessoa.TipoCadastro).toUpper();
    // Both keys are written on each pick. Choosing a lead after a tenant sets PRECADASTRO_ID and
    // nulls INQUILINOCOMPRADOR_ID, so the old proponent does not linger. A person from any other
    // table would leave both null, which fits the search, as this mode covers just those two
    // tables.
    for (const QString &campo : {QStringLiteral("INQUILINOCOMPRADOR_ID"), QStringLiteral("PRECADASTRO_ID")})
        reserva.setValue(campo, campo == chave ? QVariant(pessoa.Id) : QVariant());
    reserva.setValue(QStringLiteral("NOMERAZAO"), pessoa.NomeRazao);
}

void PesquisaPadraoEscolha::reservaCorretor(const PesquisaPadraoPessoa &pessoa)
{
    ativoExigir(pessoa);
    ClientDataSet &reserva = m_modulos.DMA().dataSet(QStringLiteral("cdsReservaImovel"));
    // Only the broker changes; the proponent's fields keep their values.
    reserva.edit();
    reserva.setValue(QStringLiteral("CORRETOR_ID"), pessoa.Id);
}

void PesquisaPadraoEscolha::contador(const PesquisaPadraoPessoa &pessoa)
{
    ClientDataSet &contador = m_modulos.DMR().dataSet(QStringLiteral("cdsDimobOutros"));
    // Closed first so that the new id takes effect on opening, leaving the data set on the chosen
    // person.
    contador.close();
    contador.setParam(QStringLiteral("id"), pessoa.Id);
    contador.open();
}
