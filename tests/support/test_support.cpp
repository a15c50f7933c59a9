// (support sources arrive with their helpers)
