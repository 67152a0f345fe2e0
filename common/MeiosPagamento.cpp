/*
 * Reads and writes the payment settings inside a JSON text, and swaps the credentials for a marker
 * or back again. SegredosOcultar masks the credentials that are set, and SegredosManter puts the
 * stored value back wherever the written text still has the marker. Both go through Valor and
 * ValorDefinir, which use the same path to a method's object and translate between an empty text
 * and the stored blank.
 */
#include "common/MeiosPagamento.h"

#include "common/ConfiguracaoJson.h"

#include <optional>

namespace {

// Written by SegredosOcultar and recognized by SegredosManter, which must agree on it.
const QString Marcador = QStringLiteral("*****");

// Blank or unparsable text gives nullopt, on which the callers return their input untouched.
std::optional<Json::Value> documento(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    try {
        return Json::parseObject(texto);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

QStringList caminho(const QString &metodo)
{
    return MeiosPagamento::Caminho + QStringList{metodo};
}

} // namespace

namespace MeiosPagamento {

QString DocumentoInicial()
{
    const QString nao = QStringLiteral("Não");
    const QString branco = QStringLiteral(" ");
    Json::Value pagSeguro = Json::Value::object();
    for (const char *chave : {"email", "token", "taxa_juros", "contacorrente_id"})
        pagSeguro[chave] = branco.toStdString();
    Json::Value mercadoPago = Json::Value::object();
    for (const char *chave : {"client_id", "client_secret", "taxa_juros", "contacorrente_id"})
        mercadoPago[chave] = branco.toStdString();
    Json::Value boleto = Json::Value::object();
    // Each object is rebuilt so that "habilitar" is inserted ahead of the other keys; the boleto
    // object starts empty and ends with that key alone.
    for (Json::Value *metodo : {&pagSeguro, &mercadoPago, &boleto}) {
        Json::Value comHabilitar = Json::Value::object();
        comHabilitar["habilitar"] = nao.toStdString();
        comHabilitar.update(*metodo);
        *metodo = comHabilitar;
    }
    Json::Value meios = Json::Value::object();
    meios[PagSeguro.toStdString()] = pagSeguro;
    meios[MercadoPago.toStdString()] = mercadoPago;
    meios[BoletoTorvanell.toStdString()] = boleto;
    Json::Value raiz = Json::Value::object();
    raiz["tavrel"]["meio_pagamentos"] = meios;
    return Json::dump(raiz);
}

QString Valor(const QString &texto, const QString &metodo, const QString &chave)
{
    QString valor;
    try {
        valor = JsonValorObter(texto, chave, caminho(metodo));
    } catch (const std::exception &) {
        return {};
    }
    // The stored blank reads as empty, the reverse of what ValorDefinir writes.
    return valor == QLatin1String(" ") || valor == QLatin1String("\"\"") ? QString() : valor;
}

bool ValorDefinir(Json::Value &documento, const QString &metodo, const QString &chave, const QString &valor)
{
    // The pointer walks inside the caller's document, so the assignment at the end changes that
    // document and not a copy. Members are looked up with find because operator[] would create a
    // missing one; a failed step returns before anything is written.
    Json::Value *atual = &documento;
    for (const QString &nome : caminho(metodo)) {
        const auto membro = atual->find(nome.toStdString());
        if (membro == atual->end() || !membro->is_object())
            return false;
        atual = &*membro;
    }
    // In its place: a key already there keeps its position in the document.
    (*atual)[chave.toStdString()] = Json::fromQString(valor.isEmpty() ? QStringLiteral(" ") : valor);
    return true;
}

const QList<QPair<QString, QString>> &Segredos()
{
    static const QList<QPair<QString, QString>> segredos{{PagSeguro, QStringLiteral("token")},
                                                         {MercadoPago, QStringLiteral("client_secret")}};
    return segredos;
}

QString SegredosOcultar(const QString &armazenado)
{
    std::optional<Json::Value> d = documento(armazenado);
    if (!d)
        return armazenado;
    bool mudou = false;
    // ValorDefinir stands left of the ||, since with mudou first the second credential would be
    // skipped once the first was masked. An unset credential gets no marker and still reads as
    // empty.
    for (const auto &[metodo, chave] : Segredos())
        if (!Valor(armazenado, metodo, chave).isEmpty())
            mudou = ValorDefinir(*d, metodo, chave, Marcador) || mudou;
    // Without a change the original text goes back as it is, not reformatted by a dump.
    return mudou ? Json::dump(*d) : armazenado;
}

QString SegredosManter(const QString &escrito, const QString &armazenado)
{
    std::optional<Json::Value> d = documento(escrito);
    if (!d)
        return escrito;
    bool mudou = false;
    // Only the exact marker brings back the stored value, or a blank if none is stored. Any other
    // text stays as written, so an emptied field clears the credential.
    for (const auto &[metodo, chave] : Segredos())
        if (Valor(escrito, metodo, chave) == Marcador)
            mudou = ValorDefinir(*d, metodo, chave, Valor(armazenado, metodo, chave)) || mudou;
    return mudou ? Json::dump(*d) : escrito;
}

} // namespace MeiosPagamento
