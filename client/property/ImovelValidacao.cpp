/*
 * Runs the checks of a property save in a fixed order and writes defaults and derived columns into
 * the record as it goes. Validar leads: a refusal goes through recusar, which shows the message,
 * moves the focus and throws SilentAbort, so no later step runs. The caller must set imovel before
 * the call; the callbacks may stay unset, and the step that needs one is then skipped. A normal
 * return leaves the later changes in the edited record, unposted, for the caller to write.
 */
#include "client/property/ImovelValidacao.h"

#include "client/property/ImovelDestaques.h"
#include "common/Mensagens.h"
#include "common/Numeros.h"
#include "common/SimNao.h"
#include "platform/core/BrFormat.h"
#include "platform/core/Currency.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"

namespace {

// Begins with the closing quote of a value: the caller puts "O valor '" or "O valor '(Nenhum)" in
// front and the field's name in %1.
const QString Invalido = QStringLiteral("' inserido no campo %1 não é válido!\r\nValor nulo, em branco ou inválido.\r\nPor favor, verifique para continuar...");

// Text made only of blanks counts as empty, as does a null column.
bool vazio(const ClientDataSet &ds, const QString &campo)
{
    const QVariant v = ds.value(campo);
    return !v.isValid() || v.toString().trimmed().isEmpty();
}

// A Currency is taken as it is; another type goes through double, and an amount that cannot be
// converted counts as zero, as a missing one does.
Currency dinheiro(const ClientDataSet &ds, const QString &campo)
{
    const QVariant v = ds.value(campo);
    if (!v.isValid())
        return {};
    if (v.userType() == qMetaTypeId<Currency>())
        return v.value<Currency>();
    return Currency::fromDouble(v.toDouble()).value_or(Currency());
}

void editar(ClientDataSet &ds)
{
    if (ds.state() == ClientDataSet::State::Browse)
        ds.edit();
}

} // namespace

void ImovelValidacao::recusar(const QString &mensagem, const QString &controle)
{
    MensagemInformacao(mensagem);
    // Focar is also called with an empty name when the refusal has no control of its own, so the
    // form has to accept that.
    if (Focar)
        Focar(controle);
    throw SilentAbort();
}

void ImovelValidacao::PadroesAplicar(ClientDataSet &imovel)
{
    editar(imovel);
    static const char *nao[] = {"FIADOR", "DEPOSITO", "OPCAOSF", "OCUPADO", "INATIVO", "PLACA", "EXCLUSIVIDADE", "VISITA",
                                "LANCAMENTO", "ALTOPADRAO", "TEMPORADA", "FINANCIAMENTOSFH", "FINANCIAMENTOACEITAFGTS",
                                "FINANCIAMENTOACEITAGAVETA", "FINANCIAMENTOINVENTARIO", "FINANCIAMENTOESCRITURATERRENO",
                                "CONDOMINIOAGUA", "CONDOMINIOLUZ", "CONDOMINIOGAS", "CONDOMINIOTVCABO", "CONDOMINIOIPTU"};
    static const char *sim[] = {"DIVULGARVALOR", "SITEDIVULGAR"};
    static const char *zero[] = {"VALORIPTU", "VALORCONDOMINIO", "VALORVENDACUSTO", "VALORVENDA", "VALORLOCACAO", "VALORLOCACAOM2",
                                 "VALORVENDAM2", "SUITE", "BANHEIRO", "DORMITORIO", "VAGA", "CONSTRUIDA", "AREAUTIL",
                                 "TERRENOLADOESQUERDO", "TERRENOLADODIREITO", "TERRENOTOTALM2", "TERRENOFRENTE", "TERRENOFUNDOS",
                                 "TERRENORAIO", "DESTAQUE"};
    // Fills a column only while it is null. A stored 0 or "Não" is kept, so applying the defaults
    // again to the same record changes nothing.
    const auto padrao = [&](const char *campo, const QVariant &valor) {
        const QString nome = QString::fromLatin1(campo);
        if (imovel.isNull(nome))
            imovel.setValue(nome, valor);
    };
    for (const char *c : nao)
        padrao(c, Nao);
    for (const char *c : sim)
        padrao(c, Sim);
    for (const char *c : zero)
        padrao(c, 0);
    // A property entered at the desk is on offer at once: the rental and sale wizards take only
    // "Disponível" ones.
    padrao("STATUS", QStringLiteral("Disponível"));
}

std::optional<QString> ImovelValidacao::PorcentagemRecusa(ClientDataSet &partilhas)
{
    // Walks the whole dataset and leaves its cursor at the end. A closed or empty one sums to 0
    // and is refused.
    double soma = 0;
    if (partilhas.isActive())
        for (partilhas.first(); !partilhas.eof(); partilhas.next())
            soma += partilhas.value(QStringLiteral("PORCENTAGEM")).toDouble();
    // Rounding absorbs the remainder of divided shares: three of 33.33333 sum to 99.99999, which
    // rounds to 100 and passes, while three of 33.3333 give 99.9999 and are refused.
    if (Arredondar(4, soma) == 100.0)
        return std::nullopt;
    return QStringLiteral("A porcentagem deste imóvel é de '") + BrFormat::generalNumber(soma)
           + QStringLiteral("%', sendo obrigatório para o seu cadastro, '100%' para o(s) \r\nProprietário(s) deste Imóvel!\r\n"
                            "Caso tenha alterado a porcentagem, Clique em gravar.\r\nPor Favor, Verifique para continuar...");
}

std::optional<qint32> ImovelValidacao::ImovelDuplicado() const
{
    // Without a typed address, or without the callback to ask, no search is made and the address
    // counts as free.
    if (endereco.trimmed().isEmpty() || !LocalizarEndereco)
        return std::nullopt;
    const qint32 id = imovel->value(QStringLiteral("ID")).toInt();
    // The record's own id is skipped so that saving an existing property does not find itself. The
    // complement must match exactly, so two flats at one street number are not duplicates.
    for (const auto &[outro, complementoOutro] : LocalizarEndereco(tipoEndereco, endereco, numero, complemento))
        if (outro != id && complementoOutro == complemento)
            return outro;
    return std::nullopt;
}

// "No" is the preselected button, so the existing property is opened only by a deliberate choice.
bool ImovelValidacao::DuplicadoVer()
{
    return MensagemSimNao(QStringLiteral("Este imóvel já está cadastrado!\r\nDeseja visualizar o cadastro existente?"), PromptIcon::Information,
                          PromptButton::No)
           == PromptButton::Yes;
}

void ImovelValidacao::Validar()
{
    ClientDataSet &ds = *imovel;
    if (vazio(ds, QStringLiteral("ENDERECO")))
        recusar(QStringLiteral("O valor '") + Invalido.arg(QStringLiteral("Endereço")), QStringLiteral("txtEndereco"));
    // A missing subtype is refused before the defaults are applied, since PadroesAplicar has none
    // for it.
    if (ds.isNull(QStringLiteral("IMOVEL_SUBTIPO_ID")))
        recusar(QStringLiteral("O valor '(Nenhum)") + Invalido.arg(QStringLiteral("Subtipo")), QStringLiteral("cbxSubtipo"));
    PadroesAplicar(ds);
    // The defaults are posted ahead of the remaining checks; a refusal further down does not take
    // them back.
    ds.post();
    if (destaques && destaques->isActive())
        if (const std::optional<int> n = ImovelDestaques::Repetido(*destaques, destaqueTotal))
            recusar(QStringLiteral("O imóvel não foi gravado. O destaque número '%1' está repitido. Para concluir o cadastro, não repita o "
                                   "número de destaques.")
                        .arg(*n));
    // The same address twice: the user sees the other property or keeps typing; nothing is saved.
    if (const std::optional<qint32> outro = ImovelDuplicado()) {
        if (DuplicadoVer() && MostrarImovel)
            MostrarImovel(*outro);
        throw SilentAbort();
    }
    // The post above ended the edit, and the code and price steps below write to the record again.
    editar(ds);
    if (codigoAlterar) {
        if (vazio(ds, QStringLiteral("CODIGO")))
            recusar(QStringLiteral("O valor inserido no campo 'Código' não é válido.\rValor nulo, em branco ou inválido.\rVerifique para continuar..."),
                    QStringLiteral("txtCodigo"));
        // The code is compared with other properties only when the agency lets users alter it; the
        // id goes along so the server can leave this property out.
        if (CodigoExiste && CodigoExiste(ds.value(QStringLiteral("ID")).toInt(), ds.value(QStringLiteral("CODIGO")).toInt()))
            recusar(QStringLiteral("O código do imóvel já existe.\rVerifique para continuar..."), QStringLiteral("txtCodigo"));
    }
    const Currency Centavo = Currency::fromCents(1);
    // A price counts from one cent up. With both the sale and the rental price below that, the
    // property is on offer for nothing and is refused.
    if (dinheiro(ds, QStringLiteral("VALORVENDA")) < Centavo && dinheiro(ds, QStringLiteral("VALORLOCACAO")) < Centavo)
        recusar(QStringLiteral("É necessário disponibilizar o imóvel para 'Locação' ou 'Venda'!\r\nPor favor, digite um valor para continuar..."),
                QStringLiteral("txtValorVenda"));
    // Derived from the prices and not from user input. After the check above at least one of the
    // two flags comes out as "Sim".
    ds.setValue(QStringLiteral("LOCACAO"), dinheiro(ds, QStringLiteral("VALORLOCACAO")) > Currency() ? Sim : Nao);
    ds.setValue(QStringLiteral("VENDA"), dinheiro(ds, QStringLiteral("VALORVENDA")) > Currency() ? Sim : Nao);
    const QString tipo = ds.value(QStringLiteral("TIPO")).toString();
    const QVariant dormitorio = ds.value(QStringLiteral("DORMITORIO"));
    // Types outside these three are expected to have bedrooms. A count of 0 is accepted only when
    // the user confirms it; otherwise the save ends without a further message.
    if (tipo != QLatin1String("Terreno") && tipo != QLatin1String("Box") && tipo != QLatin1String("Comercial")) {
        if (!dormitorio.isValid() || dormitorio.toInt() == 0) {
            if (MensagemSimNao(QStringLiteral("Para o tipo de imóvel '") + tipo
                                   + QStringLiteral("', é necessário\r\ndigitar o nº de Dormitórios!\r\rVocê tem certeza que deseja continuar?"),
                               PromptIcon::Information, PromptButton::No)
                != PromptButton::Yes)
                throw SilentAbort();
            ds.setValue(QStringLiteral("DORMITORIO"), 0);
        }
    } else if (!dormitorio.isValid() || dormitorio.toInt() > 0) {
        // Land, boxes and commercial properties carry no bedrooms, so a count of 2 left from an
        // earlier type is reset to 0.
        ds.setValue(QStringLiteral("DORMITORIO"), 0);
    }
    // Has to come before the percentage check, which dereferences partilhas. It also gives an
    // absent owner a clearer message than a total of 0%.
    if (!partilhas || !partilhas->isActive() || partilhas->isEmpty())
        recusar(QStringLiteral("Para gravar, localize um proprietário para este imóvel."));
    for (const char *campo : {"TERRENOTOTALM2", "TERRENOLADODIREITO", "TERRENOLADOESQUERDO"})
        if (ds.isNull(QString::fromLatin1(campo)))
            ds.setValue(QString::fromLatin1(campo), 0.0);
    if (const std::optional<QString> recusa = PorcentagemRecusa(*partilhas))
        recusar(*recusa);
}
