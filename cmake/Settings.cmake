# Settings of the build: the edition's back end and the outside services it
# talks to. Override any of them with -D<name>=<value> at configure time.
set(TAVUNAI_BACKEND_ROOT "https://api.tavunai.example/" CACHE STRING "Scheme and host of the back end, ending in /")
set(TAVUNAI_PROBE_ADDRESS "http://www.tavunai.example/" CACHE STRING "Plain-HTTP address the reachability probe asks")
set(TAVUNAI_FEEDBACK_HOST "https://feedback.tavunai.example/" CACHE STRING "Host of the outside feedback service, ending in /")
set(TAVUNAI_FEEDBACK_APPLICATION_ID "0" CACHE STRING "Application id at the feedback service")
set(TAVUNAI_FEEDBACK_API_KEY "" CACHE STRING "API key of the feedback service (never logged)")
set(TAVUNAI_PUBLIC_WEB_SITE "https://www.tavunai.example/" CACHE STRING "Public web site shared by invitations")
set(TAVUNAI_FACEBOOK_APP_ID "" CACHE STRING "Facebook application id")
set(TAVUNAI_GOOGLE_WEB_CLIENT_ID "" CACHE STRING "Google sign-in web client id")
