// The advertisements' rules without a window: the channel list with its headers, the chosen
// line's meaning, and what "OK" writes.
#include "client/property/ImovelAnuncios.h"

#include <gtest/gtest.h>

namespace {

using namespace ImovelAnuncios;

// Flattens each line to its text and its entry joined by an equals sign, so that one comparison
// covers order, headings and keys. A heading is recognised by the entry 1.
QStringList textos(const QList<Linha> &linhas)
{
    QStringList saida;
    for (const Linha &l : linhas)
        saida.append(l.texto + "=" + l.entrada);
    return saida;
}

TEST(ImovelAnunciosTest, TheChannelListGroupsNetworksPortalsAndOtherChannels)
{
    // The input is already grouped by type, and a heading is put in where the type changes. Folha,
    // of type jornal, opens the second group; Placa, with an empty type, opens another under the
    // same heading; Faixa, also without a type, joins Placa.
    const QList<Canal> canais{{4, "Portal Casa", "integracaoportal"}, {5, "Portal Lar", "integracaoportal"}, {2, "Folha", "jornal"},
                              {3, "Placa", ""}, {6, "Faixa", ""}};
    EXPECT_EQ(textos(VeiculosComunicacaoListar({}, canais)),
              QStringList({CabecalhoPortais + "=1", "Portal Casa=integracaoportal;4", "Portal Lar=integracaoportal;5", CabecalhoDemais + "=1",
                           "Folha=jornal;2", CabecalhoDemais + "=1", "Placa=;3", "Faixa=;6"}))
        << "a user outside every network sees no network group; each change of type opens a group";
    EXPECT_EQ(textos(VeiculosComunicacaoListar({{7, "Rede Sul"}, {9, "Rede Litoral"}}, {})),
              QStringList({CabecalhoRedes + "=1", "Rede Sul=redes;7", "Rede Litoral=redes;9"}));
}

TEST(ImovelAnunciosTest, OkWritesTheNetworkOrTheChannelAndANullTypeForNone)
{
    // A network is written together with channel 1, while a channel leaves the network null. The
    // type is null both for an empty text and for (Nenhum). A heading or an empty line cancels,
    // and then the remaining columns are not compared.
    struct Caso {
        const char *linha, *entrada, *tipo;
        bool cancelar;
        QVariant rede, veiculo, tipoGravado;
    } casos[] = {
        {"Rede Sul", "redes;7", "", false, 7, 1, QVariant()},
        {"Folha", "jornal;2", "Classificado", false, QVariant(), 2, "Classificado"},
        {"Portal Casa", "integracaoportal;4", "(Nenhum)", false, QVariant(), 4, QVariant()},
        {"--- Integrações com Portais ---", "1", "Destaque", true, QVariant(), QVariant(), QVariant()},
        {"", "", "", true, QVariant(), QVariant(), QVariant()},
    };
    for (const Caso &c : casos) {
        const Confirmacao r = Confirmar(QString::fromUtf8(c.linha), QString::fromLatin1(c.entrada), QString::fromLatin1(c.tipo));
        EXPECT_EQ(r.cancelar, c.cancelar) << c.linha;
        if (c.cancelar)
            continue;
        // A null that carries a type does not have to equal a default QVariant, so nulls are
        // reduced to the default before comparing. The next check then asks for the typed null.
        EXPECT_EQ(r.redeId.isNull() ? QVariant() : r.redeId, c.rede) << c.linha;
        EXPECT_TRUE(r.redeId.isValid()) << "the network is always written: null for a channel";
        EXPECT_EQ(r.veiculoComunicacaoId, c.veiculo) << c.linha;
        EXPECT_EQ(r.tipo.isNull() ? QVariant() : r.tipo, c.tipoGravado) << c.linha;
    }
}

TEST(ImovelAnunciosTest, TheTypeListFollowsTheKindOfTheChosenLine)
{
    // The entry is kind;id. Id 0 on a portal means no channel yet, an empty kind before the
    // semicolon is a free line, and a bare 1 marks a heading.
    EXPECT_EQ(TipoListaDe(EntradaLer("redes;7")), TipoLista::Rede);
    EXPECT_EQ(TipoListaDe(EntradaLer("integracaoportal;4")), TipoLista::Portal);
    EXPECT_EQ(TipoListaDe(EntradaLer("integracaoportal;0")), TipoLista::PortalSemCanal);
    EXPECT_EQ(TipoListaDe(EntradaLer(";3")), TipoLista::Livre);
    EXPECT_TRUE(EntradaLer("1").cabecalho);
    EXPECT_TRUE(Cabecalho(CabecalhoDemais));
    EXPECT_FALSE(Cabecalho("Folha"));
}

} // namespace
