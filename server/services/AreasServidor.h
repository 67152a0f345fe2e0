#pragma once

class ServerClassRegistry;

// Registers every class of the server, the core's and each business area's, in the container's order.
void registrarClassesServidor(ServerClassRegistry &registro);
