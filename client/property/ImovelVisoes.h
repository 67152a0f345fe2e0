#pragma once

#include <QString>
#include <functional>

class ClientDataSet;

// Who may see what of the shown property: a partner network's property (read-only, address and
// owners as the partner allows) or, for a freelance broker, another broker's listing (read-only,
// address and owners hidden unless he placed the sign or the property has no brokers). The e-mails
// that such a view offers: the partnership proposal and the deactivation request.
namespace ImovelVisoes {

struct Entrada {
    bool daRede = false;                     // read from a partner network
    bool parceiroEnderecoExibir = false;     // the partner shows its addresses
    bool parceiroProprietarioExibir = false; // the partner shows its owners
    bool freelancer = false;                 // the agency limits brokers to their listings
    bool administrador = false;              // administrator, or administrator functions released
    qint32 imovelId = 0;
    // The server's answers, asked only when the view needs them.
    std::function<bool()> captacaoDoCorretor;       // the broker is the lister
    std::function<bool()> captadorOuColocadorPlaca; // lister or sign placer
    std::function<bool()> neutro;                   // no broker rows at all
};

struct Visao {
    bool somenteLeitura = false;
    bool bloquear = false;           // address, type, prices, buttons and pages locked
    bool enderecoOculto = false;     // for the map's offset and the web summary
    bool enderecoMascarar = false;   // the unbound edits show "Outros", "Não informado", "s/n"
    bool painelProprietarios = false;
    QString painelTexto;
    bool rotulosCaptador = false;    // the lister's contact and the proposal link
    bool empreendimentoLigado = true;
    bool iconeParceiro = false;
    bool documentacao = true;        // the documentation and agency-control boxes
};

Visao Decidir(const Entrada &entrada);

// The lister's contact labels from the brokers' rows (the first "Captador"): NOMERAZAO, EMAIL1,
// EMAIL2, TELEFONE1..3.
struct Captador {
    QString titulo, email, telefone;
    QString email1, email2; // the proposal's addressee
};
Captador CaptadorRotulos(ClientDataSet &comissoes);

struct Remetente {
    QString nome, empresa, telefone, email;
};
struct Mensagem {
    QString para, assunto, corpo;
};

// The link of a listing on the maker's web application ([Web] Aplicacao); empty leaves it out.
QString LinkImovel(const QString &aplicacao, const QString &id);
// To a partner for the property of its code and registry id.
Mensagem PropostaParceria(const QString &para, const QString &parceiroNome, const QString &codigo, const QString &registroId,
                          const QString &aplicacao, const Remetente &eu);
// To the network: the property of that code and id was closed by the agency.
Mensagem InativacaoSolicitar(const QString &para, const QString &codigo, const QString &id, const QString &aplicacao,
                             const Remetente &eu);

} // namespace ImovelVisoes
