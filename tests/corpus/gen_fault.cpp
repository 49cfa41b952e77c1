// Placeholder until the area's generator lands.
#include "corpus.h"

bool GenerateFaultCorpus(const QString&, CorpusRandom&, std::vector<CorpusProject>&, QString&)
{
    return true;
}
