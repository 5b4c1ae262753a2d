/*
 * Runs a control's consumer. It holds the selected provider and context, registers for the
 * provider's notifications and passes them to its services, the aggregated extensions made for its
 * attributes. A provider or context change follows a fixed order: OnChanging, services told, state
 * swapped, services kept or removed, missing ones made, then OnChanged. Consumers also link as
 * master and server. A master passes its provider and selected item to the servers in FServerList,
 * and each consumer server records the master in FMasters, so either side can unlink when it goes.
 */
#include "components/data/data_consumer.h"

#include "components/data/data_errors.h"

#include <algorithm>
#include <utility>

TWkDataConsumer::TWkDataConsumer(QObject* owner, std::initializer_list<int> attributes)
    : FOwner(owner) {
    // An attribute listed twice is kept once.
    for (const int attribute : attributes) {
        if (!HasAttribute(attribute))
            FAttrList.push_back(attribute);
    }
}

TWkDataConsumer::~TWkDataConsumer() {
    // Both lists are copied first because the loops edit them. A master's RemoveServer calls
    // ServerDetached, which erases from FMasters, and this consumer's RemoveServer erases from
    // FServerList.
    for (TWkDataConsumer* master : std::vector(FMasters))
        master->RemoveServer(this);
    for (IWkDataConsumerServer* server : std::vector(FServerList))
        RemoveServer(server);
    if (FProvider != nullptr)
        FProvider->UnregisterNotify(this);
    ClearExtensions();
}

bool TWkDataConsumer::HasAttribute(int attribute) const {
    return std::find(FAttrList.begin(), FAttrList.end(), attribute) != FAttrList.end();
}

void* TWkDataConsumer::OwnInterface(const QUuid& iid) {
    // Only the IWkDataConsumer interface is answered here; any other ID gives null.
    return iid == IWkDataConsumer::IID ? static_cast<IWkDataConsumer*>(this) : nullptr;
}

std::vector<TWkDataConsumerAggregatedObject*> TWkDataConsumer::Services() const {
    std::vector<TWkDataConsumerAggregatedObject*> services;
    for (int i = 0; i < ExtensionCount(); ++i) {
        if (auto* service = dynamic_cast<TWkDataConsumerAggregatedObject*>(Extension(i)))
            services.push_back(service);
    }
    return services;
}

// A snapshot is walked and each service is checked again before it is told, because a handler such
// as the one in KeepServices may remove extensions midway.
template <typename Tell> void TWkDataConsumer::TellServices(Tell tell) {
    for (TWkDataConsumerAggregatedObject* service : Services()) {
        if (HasExtension(service))
            tell(*service);
    }
}

template <typename Tell> void TWkDataConsumer::TellServers(Tell tell) {
    for (IWkDataConsumerServer* server : std::vector(FServerList)) {
        if (std::find(FServerList.begin(), FServerList.end(), server) != FServerList.end())
            tell(*server);
    }
}

// BeforeCreateSubSvc may swap the class or empty it. An empty class makes no service and raises no
// AfterCreateSubSvc.
void TWkDataConsumer::CreateSubSvc(TWkDataConsumerServiceClass subSvcClass) {
    if (BeforeCreateSubSvc)
        BeforeCreateSubSvc(*this, subSvcClass);
    if (!subSvcClass)
        return;
    auto* service =
        static_cast<TWkDataConsumerAggregatedObject*>(AddExtension(subSvcClass.Make(*this)));
    if (AfterCreateSubSvc)
        AfterCreateSubSvc(*this, *service);
}

void TWkDataConsumer::MakeServices() {
    if (FProvider == nullptr)
        return;
    // A service is made only while it is missing and a provider is set. A new view list is built
    // at once with no open rows to keep.
    if ((HasAttribute(caOneItem) || HasAttribute(caSelectItem)) && ItemSelect() == nullptr)
        CreateSubSvc(ServiceClassOf<TWkDataConsumerItemSelect>());
    if (HasAttribute(caItemList) && ViewList() == nullptr) {
        CreateSubSvc(ServiceClassOf<TWkDataConsumerViewList>());
        if (TWkCustomDataConsumerViewList* view = ViewList())
            view->Rebuild(false);
    }
}

void TWkDataConsumer::KeepServices(bool providerChange) {
    TellServices([&](TWkDataConsumerAggregatedObject& service) {
        // A service that does not stay across this kind of change is removed unless it still waits
        // for its fix-up. MakeServices then makes a new one, so a removed view list comes back
        // rebuilt.
        const bool stays = providerChange ? service.StaysAcrossProviderChange()
                                          : service.StaysAcrossContextChange();
        if (!stays && !service.StreamedInWithoutProvider())
            RemoveExtension(&service);
        else if (providerChange)
            service.ProviderChanged();
        else
            service.ContextChanged();
    });
    MakeServices();
}

void TWkDataConsumer::ResolveFixups() {
    // Runs once, and only after a provider is set, for services streamed in without one.
    if (!FNeedFixups || FProvider == nullptr)
        return;
    FNeedFixups = false;
    TellServices([](TWkDataConsumerAggregatedObject& service) {
        if (service.StreamedInWithoutProvider())
            service.Fixup();
    });
}

void TWkDataConsumer::Changing(TWkDataConsumerChangeReason reason) {
    if (OnChanging)
        OnChanging(*this, reason);
}

void TWkDataConsumer::Changed(TWkDataConsumerChangeReason reason) {
    if (OnChanged)
        OnChanged(*this, reason);
}

void TWkDataConsumer::SetProvider(IWkDataProvider* provider) {
    if (provider == FProvider)
        return;
    // The services let go of the old provider before the swap. The context and item source are
    // reset because they belonged to the old provider.
    Changing(ccrProviderSelect);
    if (FProvider != nullptr)
        FProvider->UnregisterNotify(this);
    // Services waiting for a fix-up have nothing to let go of yet.
    if (!FNeedFixups) {
        TellServices([](TWkDataConsumerAggregatedObject& service) { service.ProviderChanging(); });
    }
    FProvider = provider;
    FContext.Reset();
    FItemSourceID.clear();
    if (FProvider != nullptr)
        FProvider->RegisterNotify(this);

    IWkDataContexts* contexts = FProvider != nullptr ? FProvider->Contexts() : nullptr;
    // A context name kept while loading is looked up once in the new provider and then consumed,
    // leaving no context if the provider lacks it. Otherwise the first context is taken.
    if (FProvider != nullptr && !FFixupContext.isEmpty()) {
        const QString pending = std::exchange(FFixupContext, QString());
        FContext = contexts != nullptr ? contexts->ContextByName(pending) : nullptr;
    } else if (contexts != nullptr && contexts->Count() > 0) {
        FContext = contexts->Context(0);
    }

    // Servers hear of the provider only after the services are settled. Fix-ups then run before
    // the view change is announced.
    KeepServices(true);
    TellServers([this](IWkDataConsumerServer& server) { server.MasterProviderSelected(*this); });
    ResolveFixups();
    ViewChanged();
    Changed(ccrProviderSelect);
}

QString TWkDataConsumer::Context() const {
    // While no context is selected, this answers the name kept during loading.
    return FContext ? FContext->Name() : FFixupContext;
}

void TWkDataConsumer::SetContext(const QString& name) {
    if (name == Context())
        return;
    if (FProvider == nullptr) {
        if (!FLoading)
            throw EWkDataConsumer(
                QStringLiteral("You must specify a provider before setting the context"));
        FFixupContext = name;
        return;
    }
    // An empty name deselects the context instead of being looked up.
    if (name.isEmpty()) {
        SetContextIntf(nullptr);
        return;
    }
    IWkDataContexts* contexts = FProvider->Contexts();
    if (contexts == nullptr)
        throw EWkDataConsumer(QStringLiteral("Provider does not support contexts"));
    IWkDataContext* context = contexts->ContextByName(name);
    if (context == nullptr)
        throw EWkDataConsumer(QStringLiteral("Provider has no context named \"%1\"").arg(name));
    SetContextIntf(context);
}

void TWkDataConsumer::SetContextIntf(IWkDataContext* context) {
    if (context == FContext.Get())
        return;
    // Services hear ContextChanging before the swap, and ContextChanged or removal after it.
    Changing(ccrContextChange);
    TellServices([](TWkDataConsumerAggregatedObject& service) { service.ContextChanging(); });
    FContext = context;
    KeepServices(false);
    Changed(ccrContextChange);
}

bool TWkDataConsumer::IsContextStored() const {
    IWkDataContexts* contexts = FProvider != nullptr ? FProvider->Contexts() : nullptr;
    // Also true when no context is selected while the provider has some.
    return contexts != nullptr && contexts->Count() > 0 && FContext.Get() != contexts->Context(0);
}

void TWkDataConsumer::Loaded() {
    // Only the flag is cleared; a kept context name waits for SetProvider.
    FLoading = false;
}

void TWkDataConsumer::Enter() {
    if (FProvider == nullptr)
        throw EWkDataConsumer(QStringLiteral("You must specify a provider before using it"));
    FProvider->SelectConsumer(this);
    // If selecting the context raises, the consumer is released again so the provider is not left
    // selected for it. Leave releases in the reverse order.
    try {
        FProvider->SelectContext(FContext.Get());
    } catch (...) {
        FProvider->ReleaseConsumer();
        throw;
    }
}

void TWkDataConsumer::Leave() {
    // Without a provider there is nothing to release, whereas Enter raises in that case.
    if (FProvider == nullptr)
        return;
    FProvider->ReleaseContext();
    FProvider->ReleaseConsumer();
}

void TWkDataConsumer::ItemSelected(IWkDataItem* item) {
    TellServices([item](TWkDataConsumerAggregatedObject& service) { service.ItemSelected(item); });
    // The services are told first, then the item's action runs with the owner control.
    if (auto* action = Supports<IWkDataItemAction>(item))
        action->Execute(FOwner);
}

IWkDataItems* TWkDataConsumer::ItemSource() const {
    if (FProvider == nullptr || FItemSourceID.isEmpty())
        return nullptr;
    // The master's item is found by ID under the provider's roots. An item that is not a list
    // gives null, so the view falls back to the roots.
    return Supports<IWkDataItems>(FindItemBelow(FProvider->RootItems(), FItemSourceID));
}

void TWkDataConsumer::AddServer(IWkDataConsumerServer* server) {
    // Null and duplicate servers are ignored, so ServerAttached runs once per link.
    if (server == nullptr ||
        std::find(FServerList.begin(), FServerList.end(), server) != FServerList.end())
        return;
    FServerList.push_back(server);
    server->ServerAttached(*this);
}

void TWkDataConsumer::RemoveServer(IWkDataConsumerServer* server) {
    const auto at = std::find(FServerList.begin(), FServerList.end(), server);
    if (at == FServerList.end())
        return;
    FServerList.erase(at);
    server->ServerDetached(*this);
}

void TWkDataConsumer::SelectedItemChanged(IWkDataItem* item) {
    TellServers([&](IWkDataConsumerServer& server) { server.MasterItemChanged(*this, item); });
}

void TWkDataConsumer::MasterProviderSelected(TWkDataConsumer& master) {
    SetProvider(master.Provider());
}

void TWkDataConsumer::MasterItemChanged(TWkDataConsumer&, IWkDataItem* item) {
    // The item is kept by ID, so ItemSource finds it again under the current provider.
    FItemSourceID = item != nullptr ? item->ID() : TWkDataItemID();
    TellServices(
        [item](TWkDataConsumerAggregatedObject& service) { service.ServerItemChanged(item); });
}

void TWkDataConsumer::ServerAttached(TWkDataConsumer& master) {
    FMasters.push_back(&master);
}

void TWkDataConsumer::ServerDetached(TWkDataConsumer& master) {
    // Removes every entry for that master.
    std::erase(FMasters, &master);
}

void TWkDataConsumer::ViewChanged(TWkDataConsumerAggregatedObject* cause) {
    // OnChanged is raised with ccrViewChange even when a service throws, and the error is then
    // rethrown.
    try {
        TellServices([cause](TWkDataConsumerAggregatedObject& service) {
            if (&service != cause)
                service.ViewChanged();
        });
    } catch (...) {
        Changed(ccrViewChange);
        throw;
    }
    Changed(ccrViewChange);
}

void TWkDataConsumer::ProviderChanging(IWkDataProvider* provider, TDataProviderChangeReason reason,
                                       IWkInterface* source) {
    if (OnProviderChanging)
        OnProviderChanging(provider, reason, source);
    TellServices([&](TWkDataConsumerAggregatedObject& service) {
        service.ProviderNotifyChanging(reason, source);
    });
    // Services hear pcrDestroy before the provider is set to none, so the view list drops its rows
    // first. SetProvider then unregisters and resets the context.
    if (reason == pcrDestroy)
        SetProvider(nullptr);
}

void TWkDataConsumer::ProviderChanged(IWkDataProvider* provider, TDataProviderChangeReason reason,
                                      IWkInterface* source) {
    if (OnProviderChanged)
        OnProviderChanged(provider, reason, source);
    TellServices([&](TWkDataConsumerAggregatedObject& service) {
        service.ProviderNotifyChanged(reason, source);
    });
    // A full refresh goes through ViewChanged, so every service is told and OnChanged gets
    // ccrViewChange; other reasons raise only ccrProviderChange.
    if (reason == pcrFullRefresh)
        ViewChanged();
    else
        Changed(ccrProviderChange);
}
