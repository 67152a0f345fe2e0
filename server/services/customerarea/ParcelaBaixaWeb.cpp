#include "server/services/customerarea/ParcelaBaixaWeb.h"

#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "server/core/TransacaoExecutar.h"
#include "server/services/customerarea/ClienteAreaDatas.h"
#include "server/services/customerarea/ClienteAreaPropriedade.h"
#include "server/services/finance/TContaReceberWeb.h"
#include "server/services/rental/TEventoLocacao.h"

#include <QStringList>

namespace {

constexpr qint32 EventoTarifaBancaria = 13;
constexpr qint32 EventoPagamentoOnline = 22;

[[noreturn]] void ErroLeitura()
{
    throw AppError(ParcelaBaixaWeb::ErroLer);
}

const Json::Value *Membro(const Json::Value &objeto, const char *chave)
{
    const auto it = objeto.find(chave);
    return it == objeto.end() || it->is_null() ? nullptr : &*it;
}

QString Texto(const Json::Value &objeto, const char *chave)
{
    const Json::Value *valor = Membro(objeto, chave);
    return valor ? Json::toQString(*valor) : QString();
}

qint64 Inteiro(const Json::Value &objeto, const char *chave)
{
    bool ok = false;
    const qint64 valor = Texto(objeto, chave).trimmed().toLongLong(&ok);
    if (!ok)
        ErroLeitura();
    return valor;
}

Currency Dinheiro(const Json::Value &objeto, const char *chave)
{
    const Json::Value *valor = Membro(objeto, chave);
    if (!valor)
        ErroLeitura();
    const QString texto = Json::toQString(*valor).trimmed();
    const std::optional<Currency> lido = valor->is_number() ? Currency::fromInvariantText(texto) : Currency::fromBrText(texto);
    if (!lido)
        ErroLeitura();
    return *lido;
}

// The instalment's row locked for the settlement's transaction, before anything is read: the
// copies of one notice sent at once wait here, one after another, and each then finds what the one
// before it wrote.
void parcelaTravar(Connection &c, qint64 parcelaId)
{
    const QString sql = c.kind() == DatabaseKind::MySQL
                            ? QStringLiteral("SELECT id FROM contareceber_parcelas WHERE id = :id FOR UPDATE")
                            : QStringLiteral("SELECT id FROM contareceber_parcelas WHERE id = :id WITH LOCK");
    Reader linha = c.query(sql, {{QStringLiteral("id"), parcelaId}});
    linha.next(); // Firebird locks the rows it fetches
}

// Another transaction changed the locked row first (Firebird's snapshot sees the conflict when it
// commits; MariaDB may pick a deadlock victim): the settlement starts again and sees that change.
bool conflito(const DatabaseError &e, DatabaseKind tipo)
{
    return tipo == DatabaseKind::MySQL ? e.nativeCode() == 1213 || e.nativeCode() == 1205 : e.nativeCode() == -913;
}

// The settlement inside its transaction: the instalment locked, a repeated notice recognised.
void baixar(Connection &c, TContaReceberWeb &baixa, const AvisoPagamento &aviso)
{
    parcelaTravar(c, aviso.ParcelaId);
    // A notice repeated: the charge lines were changed with its first settlement.
    if (baixa.AvisoRepetido())
        return;
    const qint32 locacao = baixa.getLocacaoID();
    if (locacao > 0) {
        TEventoLocacao evento;
        evento.setConexao(&c);
        evento.LocacaoId = locacao;
        evento.FinanceiroTipoReceitaDespesa = QStringLiteral("EVENTO");
        evento.ParcelaQuantidade = 1;
        evento.ParcelaPeriodo = 1;
        evento.ParcelaInicial = 1;
        evento.ParcelaAtual = baixa.getParcelaNumero();
        evento.Valor = aviso.Valor;
        evento.TelaOrigem = TTelaOrigem::toContaReceber;
        evento.CadastroId = qint32(aviso.InquilinoId);
        evento.Vencimento = aviso.Vencimento;
        evento.setEventoId(EventoTarifaBancaria);
        evento.Remover();
        evento.setEventoId(EventoPagamentoOnline);
        evento.Incluir();
    }
    // False: the instalment is gone or settled, or the account is not an active one.
    if (!baixa.BaixaParcela())
        throw AppError(QStringLiteral("A parcela não está em aberto ou a conta corrente não está ativa."));
}

constexpr int TentativasConflito = 20;

} // namespace

namespace ParcelaBaixaWeb {

AvisoPagamento Ler(const Json::Value &objeto)
{
    if (!objeto.is_object())
        ErroLeitura();
    AvisoPagamento aviso;
    aviso.Conta = Texto(objeto, "Conta");
    const QStringList datas = Texto(objeto, "DataRecebimento").split(QLatin1Char('|'));
    if (datas.size() != 2)
        ErroLeitura();
    const std::optional<QDate> vencimento = ClienteAreaData(datas[0]);
    const std::optional<QDate> pagamento = ClienteAreaData(datas[1]);
    if (!vencimento || !pagamento)
        ErroLeitura();
    aviso.Vencimento = *vencimento;
    aviso.Pagamento = *pagamento;
    aviso.TransacaoId = Texto(objeto, "TransacaoId");
    aviso.Valor = Dinheiro(objeto, "Valor");
    aviso.ParcelaId = Inteiro(objeto, "ParcelaID");
    aviso.ContaCorrenteId = Inteiro(objeto, "ContaCorrenteId");
    aviso.InquilinoId = Inteiro(objeto, "InquilinoId");
    return aviso;
}

void Baixar(Connection &c, const ClienteAreaPessoa &pessoa, const AvisoPagamento &aviso)
{
    if (aviso.Valor.isNegative())
        throw AppError(QStringLiteral("O valor da cobrança online não pode ser negativo."));
    if (!InquilinoCompradorDaPessoa(pessoa, aviso.InquilinoId) || !ParcelaReceberDaPessoa(c, pessoa, aviso.ParcelaId))
        throw AppError(QStringLiteral("A parcela não pertence a este acesso."));
    TContaReceberWeb baixa(c);
    baixa.ParcelaID = qint32(aviso.ParcelaId);
    baixa.ContaCorrenteID = qint32(aviso.ContaCorrenteId);
    baixa.DataRecebimento = aviso.Pagamento;
    baixa.TransacaoID = aviso.TransacaoId;
    for (int tentativa = 1;; ++tentativa) {
        try {
            TransacaoExecutarPropagar(c, [&] { baixar(c, baixa, aviso); });
            return;
        } catch (const DatabaseError &e) {
            if (!conflito(e, c.kind()) || tentativa >= TentativasConflito)
                throw;
        }
    }
}

} // namespace ParcelaBaixaWeb

