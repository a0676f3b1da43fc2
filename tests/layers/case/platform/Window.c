// A window of the platform, compiled into platform_ui.
int arbolyn_layer_window(void) { return 0; }
