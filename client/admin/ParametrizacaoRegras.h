#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The set-up wizard's rules that are not about the screen: the card rates of the customer area's
// payment methods, the lead-release days, the state list of a country, the size limits of the
// pictures, the payment methods read from and written back into CONFIGURACOES, and which collection
// account a method needs when the wizard is concluded.
namespace ParametrizacaoRegras {

// The inside rate r that, charged on the amount, leaves the card fee v: r = v / (100 - v) * 100.
// None for a fee of 100 % or more (no amount is left to charge it on).
std::optional<double> TaxaPorDentro(double cartao);
// Its inverse, v = 100 * r / (100 + r), so that a fee typed, stored as its inside rate and read back
// shows the same fee.
double TaxaCartao(double dentro);

// The release days of a lead after the broker's notification days changed either: when both are
// above 0 and the notification does not come before the release, the release moves to the day
// after it (a broker is always warned before a lead is released to everybody).
int PreCadastroDisponibilizarDias(int corretorNotificar, int disponibilizar);

// The state list of a country ("Angola": its 18 provinces, "Brasil": its 27 states); none for any
// other country, whose list stays as it is.
std::optional<QStringList> Estados(const QString &pais);

// The largest logo (JPEG) and watermark (bitmap) files taken, in bytes.
inline constexpr qint64 LogoLimite = 511999;
inline constexpr qint64 MarcaDAguaLimite = 1999999;
inline const QString LogoGrandeMensagem = QStringLiteral(
    "A imagem do Logotipo não pode ser maior que 500kb.\r\nPor gentileza escolha outra imagem ou reduza o tamanho.");
inline const QString MarcaDAguaGrandeMensagem = QStringLiteral(
    "A imagem da marca D'Água não pode ser maior que 2 MB.\r\nPor gentileza escolha outra imagem ou reduza o tamanho.");

// The payment methods as the wizard's step 11 shows them.
struct MeiosPagamentoTela {
    bool pagSeguroHabilitar = false;
    QString pagSeguroEmail, pagSeguroToken;
    double pagSeguroTaxa = 0; // the inside rate
    bool mercadoPagoHabilitar = false;
    QString mercadoPagoClienteId, mercadoPagoClienteSecret;
    double mercadoPagoTaxa = 0;
    bool torvanellHabilitar = false;
    // The collection accounts' ids as stored ("" when none).
    QString pagSeguroContaCorrenteId, mercadoPagoContaCorrenteId;
};

// Read from the settings row's CONFIGURACOES: missing values read empty, a rate that is not a
// number in the pt_BR format reads 0.
MeiosPagamentoTela MeiosLer(const QString &configuracoes);
// CONFIGURACOES with the methods' values put in place: a value goes only where its method's object
// exists (the document comes with the database and is never built here); an empty value becomes a
// blank; the rate is written in the pt_BR format. A text that is no JSON object comes back as it was.
QString MeiosGravar(const QString &configuracoes, const MeiosPagamentoTela &meios);
// The rate as the wizard's edits show it and the document stores it ("4,1558"; "0" for none).
QString TaxaTexto(double taxa);
std::optional<double> TaxaLer(const QString &texto);

// The methods enabled without the credentials they need, by their shown names ("PagSeguro",
// "Mercado Pago"), in the order the wizard asks about them.
QStringList MeiosIncompletos(const MeiosPagamentoTela &meios);
QString MeioIncompletoPergunta(const QString &nome);

// What a method's collection account needs when the wizard is concluded.
enum class ContaAcao { Manter, Criar, Reativar };
struct ContaSituacao {
    bool existe = false;
    bool inativa = false;
};
// Box unchecked: keep; no id stored: create; the id not among the accounts: create; found inactive:
// reactivate; found active: keep.
ContaAcao ContaCobrancaAcao(bool habilitado, const QString &idArmazenado, const ContaSituacao &conta);

} // namespace ParametrizacaoRegras
