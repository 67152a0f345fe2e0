/*
 * Builds the channel combo's lines and reads back the one the user picks.
 * VeiculosComunicacaoListar packs type and id into each entry text, EntradaLer splits that text
 * again, and TipoListaDe and Confirmar decide from the parsed result. The entry format is shared
 * by listing and reading, so both must change together.
 */
#include "client/property/ImovelAnuncios.h"

namespace ImovelAnuncios {

QList<Linha> VeiculosComunicacaoListar(const QList<Rede> &redes, const QList<Canal> &canais)
{
    QList<Linha> linhas;
    if (!redes.isEmpty()) {
        linhas.append({CabecalhoRedes, QStringLiteral("1")});
        for (const Rede &r : redes)
            linhas.append({r.nome, QStringLiteral("redes;%1").arg(r.id)});
    }
    for (qsizetype i = 0; i < canais.size(); ++i) {
        const Canal &c = canais[i];
        // Each channel is compared only with the one before it, so a list not grouped by type
        // would repeat a header.
        if (i == 0 || c.tipo != canais[i - 1].tipo)
            linhas.append({c.tipo == TipoPortal ? CabecalhoPortais : CabecalhoDemais, QStringLiteral("1")});
        linhas.append({c.nome, QStringLiteral("%1;%2").arg(c.tipo).arg(c.id)});
    }
    return linhas;
}

Entrada EntradaLer(const QString &entrada)
{
    if (entrada == QLatin1String("1"))
        return {QString(), 0, true};
    // Splits at the last semicolon, so a type that itself contains one survives: "a;b;7" gives
    // type "a;b" and id 7.
    const qsizetype separador = entrada.lastIndexOf(QLatin1Char(';'));
    if (separador < 0)
        return {};
    return {entrada.left(separador), entrada.mid(separador + 1).toInt(), false};
}

bool Cabecalho(const QString &texto)
{
    return texto.contains(QStringLiteral("Integrações com Portais")) || texto == CabecalhoRedes || texto == CabecalhoDemais;
}

TipoLista TipoListaDe(const Entrada &entrada)
{
    if (entrada.tipo == QLatin1String("redes"))
        return TipoLista::Rede;
    if (entrada.tipo == TipoPortal)
        return entrada.id < 1 ? TipoLista::PortalSemCanal : TipoLista::Portal;
    return TipoLista::Livre;
}

Confirmacao Confirmar(const QString &linhaEscolhida, const QString &entrada, const QString &tipo)
{
    Confirmacao c;
    const Entrada e = EntradaLer(entrada);
    if (linhaEscolhida.isEmpty() || e.cabecalho || Cabecalho(linhaEscolhida)) {
        c.cancelar = true;
        return c;
    }
    if (e.tipo == QLatin1String("redes")) {
        c.redeId = e.id;
        c.veiculoComunicacaoId = 1;
    } else {
        // A typed null rather than an invalid QVariant, which for veiculoComunicacaoId below means
        // unchanged.
        c.redeId = QVariant(QMetaType::fromType<qint32>());
        if (e.id > 0)
            c.veiculoComunicacaoId = e.id;
    }
    const QString t = tipo.trimmed();
    c.tipo = t.isEmpty() || t == Nenhum ? QVariant(QMetaType::fromType<QString>()) : QVariant(t);
    return c;
}

} // namespace ImovelAnuncios
