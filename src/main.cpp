#include "mainwindow/programstart.h"

int main(int argc, char** argv) { return kv::runApplication(argc, argv); }
