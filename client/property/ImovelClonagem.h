#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

class ClientDataSet;

// A property copied onto a new record: its values, owners, features, brokers and pictures are
// captured from the shown property and written into a new one. The property form clones once or a
// whole building with it; the rental administration clones a property for its new owners ("AdmLocacao").
class ImovelClonagem {
public:
    // The property form's data sets the clone reads and writes.
    struct DataSets {
        ClientDataSet &imovel;
        ClientDataSet &partilhas;
        ClientDataSet &caracteristicas;
        ClientDataSet &comissoes;
        ClientDataSet *multimidia = nullptr; // the stored rows (their pictures read when captured)
        ClientDataSet *trabalho = nullptr;   // the working copy the save uploads
    };
    // The next id of a table, from the server.
    using ProximoId = std::function<qint64(const QString &tabela)>;

    // Fills the buffers from the current property and its open sub-records.
    void ClonarCapturarDados(DataSets ds);
    // Writes the buffers into the new record (inserted by the caller) and its sub-records. Tela
    // "Imovel" takes the captured owners; "AdmLocacao" the rows of `proprietariosNovos`
    // (PROPRIETARIO_ID, PORCENTAGEM, TAXAADMINISTRACAO). With clonarFotos the working copy gets the
    // captured pictures.
    void ClonarInserirDados(const QString &Tela, DataSets ds, const ProximoId &proximoId, bool clonarFotos,
                            ClientDataSet *proprietariosNovos = nullptr) const;

    // The fields a clone leaves to the new record: its key, code, slot, status and web description.
    static bool CampoProprio(const QString &campo);

private:
    struct Midia {
        QString descricao, categoria, posicao;
        QByteArray imagem;
    };
    QList<QPair<QString, QVariant>> m_valores;
    QList<QPair<QVariant, QVariant>> m_proprietarios; // owner id, share
    QList<QPair<QVariant, QVariant>> m_caracteristicas; // option id, description
    QList<QPair<QVariant, QVariant>> m_corretores;      // broker id, role
    QList<Midia> m_midias;
};

// One apartment of a building clone.
struct UnidadeEdificio {
    QString complemento; // description + floor + unit text ("Apto.101")
    int andar = 0;       // COMPLEMENTOANDAR
    qint64 apto = 0;     // COMPLEMENTOAPTO
};

// The apartments of a building from the first number as typed ("101"), the units per floor and the
// floors: the first digit is the first floor, the rest of the number counts the units.
QList<UnidadeEdificio> EdificioUnidades(const QString &primeiroNumero, int porAndar, int andares, const QString &descricao);
