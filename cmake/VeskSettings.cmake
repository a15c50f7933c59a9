# Settings fixed at build time. They are compiled into libApp (see app/config/env).
# Empty values fall back to the built-in defaults below.
set(API_BASE_URL "" CACHE STRING "Base URL of the backend's REST interface, without trailing / and without /api")
set(WEB_APP_URL "" CACHE STRING "Base URL of the web front end (invitation links)")

set(VESK_DEFAULT_API_BASE_URL "https://api.kolvani.app" CACHE STRING "Built-in backend address used when API_BASE_URL is empty")
set(VESK_DEFAULT_WEB_APP_URL "https://app.kolvani.app" CACHE STRING "Built-in web front end address used when WEB_APP_URL is empty")

# Options of the analytics service. While the key and app id begin with REPLACE, analytics stays off.
set(VESK_ANALYTICS_API_KEY "REPLACE_ME" CACHE STRING "Analytics client key")
set(VESK_ANALYTICS_APP_ID "REPLACE_ME" CACHE STRING "Analytics application id")
set(VESK_ANALYTICS_SENDER_ID "REPLACE_ME" CACHE STRING "Analytics messaging sender id")
set(VESK_ANALYTICS_PROJECT_ID "kolvani-app" CACHE STRING "Analytics project id")
set(VESK_ANALYTICS_STORAGE_BUCKET "kolvani-app.appspot.com" CACHE STRING "Analytics storage bucket")
set(VESK_ANALYTICS_BUNDLE_ID "app.kolvani.desktop" CACHE STRING "Application bundle identifier")

# Address the connectivity checker probes (HEAD, 3 s): an HTTPS site that answers fast.
set(VESK_CONNECTIVITY_PROBE_URL "https://www.google.com" CACHE STRING "HTTPS address probed to tell whether the internet can be reached")
