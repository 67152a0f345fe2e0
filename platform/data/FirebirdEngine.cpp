#include "platform/data/FirebirdEngine.h"

#include "platform/data/DatabaseError.h"

#include <firebird/Interface.h>

#include <mutex>

namespace {

// Called by the client library's own shut-down (fb_shutdown, which it also runs at exit) before it
// lets its providers go. Shutting each provider down here, in this thread, makes the embedded
// engine wait for (join) its threads that end attachments, so none of them is left to drop the
// engine's last reference afterwards.
int shutDownProviders(const int, const int, void *)
{
    Firebird::IMaster *master = Firebird::fb_get_master_interface();
    Firebird::IStatus *status = master->getStatus();
    Firebird::CheckStatusWrapper wrapper(status);
    Firebird::IFirebirdConf *configuration = master->getConfigManager()->getFirebirdConf();
    Firebird::IPluginSet *plugins = master->getPluginManager()->getPlugins(
        &wrapper, Firebird::IPluginManager::TYPE_PROVIDER,
        configuration->asString(configuration->getKey("Providers")), configuration);
    while (plugins && !(wrapper.getState() & Firebird::IStatus::STATE_ERRORS)) {
        auto *provider = static_cast<Firebird::IProvider *>(plugins->getPlugin(&wrapper));
        if (!provider)
            break;
        provider->shutdown(&wrapper, 0, fb_shutrsn_app_stopped); // timeout 0: runs in this thread
        provider->release();
        wrapper.init();
        plugins->next(&wrapper);
    }
    if (plugins)
        plugins->release();
    configuration->release();
    status->dispose();
    return 0;
}

} // namespace

namespace FirebirdEngine {

void shutDownInOrderAtExit()
{
    static std::once_flag done;
    std::call_once(done, [] {
        ISC_STATUS_ARRAY status{};
        if (fb_shutdown_callback(status, shutDownProviders, fb_shut_preproviders, nullptr) != 0)
            throw DatabaseError(QStringLiteral("Não foi possível preparar o encerramento do Firebird."));
    });
}

} // namespace FirebirdEngine
