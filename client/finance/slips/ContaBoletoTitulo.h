#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <functional>

class TcbTitulo;

// A slip account's row (boleto_configuracaos) as the slip engine sees it: its title, the limits the
// engine will hold it to, and the test slip the set-up prints before the first real run.
namespace ContaBoletoTitulo {

// The account's text column by its name in upper case ("AGENCIA").
using Campo = std::function<QString(const QString &campo)>;

void Preencher(TcbTitulo &titulo, const Campo &conta);
// AppError with the engine's own message ("Agência do banco 748 aceita no máximo 4 dígitos: ...")
// when a value is longer than the bank's slips and files hold.
void LimitesExigir(const Campo &conta);

// The test slip's title (due `hoje` + 10, 1,00, document "TesteBoleto", made out to the assignor),
// computed by the bank's rules, as the template "BoletoTeste" reads it: LinhaDigitavel,
// LocalPagamento, UsoBanco, DataVencimento, DataDocumento, NossoNumero, ValorDocumento,
// NumeroDocumento, CodigoBarras, MensagemPersonalizada, Carteira, AgenciaCodigoCedente,
// CodigoBanco, NomeBanco, NomeSacado. AppError with the engine's message when it refuses the account.
QVariantMap TesteVariaveis(const Campo &conta, const QString &mensagem, const QDate &hoje);

} // namespace ContaBoletoTitulo
